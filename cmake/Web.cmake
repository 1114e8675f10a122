# The browser build (emcmake cmake ... -DPINLOCK_WEB_PREFIX=DIR): the game's libraries as on the desktop,
# linked against the C libraries scripts/web/build-libs compiled into PINLOCK_WEB_PREFIX, and the page in
# web/. The find_package calls of the desktop build resolve to the targets made here.
set(PINLOCK_WEB_PREFIX "" CACHE PATH "The prefix scripts/web/build-libs made")
if(NOT EXISTS "${PINLOCK_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "PINLOCK_WEB_PREFIX (${PINLOCK_WEB_PREFIX}) is not a finished library prefix: run make web")
endif()
set(PINLOCK_TESTS OFF CACHE BOOL "" FORCE)
set(PINLOCK_BENCH OFF CACHE BOOL "" FORCE)

# A throw would abort without these. The compatibility header fills what this toolchain's C++ library lacks.
add_compile_options(-fexceptions "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CMAKE_SOURCE_DIR}/web/libcxx_compat.hpp>")
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/include)
add_link_options(-fexceptions)

function(pinlock_web_import target)
  cmake_parse_arguments(ARG "" "" "LIBS;DEFINES" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  # SDL2's own folder first: the compiler's include path carries SDL 1.2 headers of the same names.
  target_include_directories(${target} INTERFACE ${PINLOCK_WEB_PREFIX}/include/SDL2 ${PINLOCK_WEB_PREFIX}/include)
  set(libs)
  foreach(lib ${ARG_LIBS})
    list(APPEND libs ${PINLOCK_WEB_PREFIX}/lib/lib${lib}.a)
  endforeach()
  target_link_libraries(${target} INTERFACE ${libs})
  target_compile_definitions(${target} INTERFACE ${ARG_DEFINES})
endfunction()

pinlock_web_import(Threads::Threads)
pinlock_web_import(SQLite::SQLite3 LIBS sqlite3)
pinlock_web_import(OpenSSL::Crypto LIBS crypto)
pinlock_web_import(nlohmann_json::nlohmann_json)
pinlock_web_import(fmt::fmt DEFINES FMT_HEADER_ONLY)
pinlock_web_import(glm::glm)
pinlock_web_import(CLI11::CLI11)
# Only the funnel's tools read compressed files; the page does not link them.
pinlock_web_import(ZLIB::ZLIB)
pinlock_web_import(SDL2::SDL2 LIBS SDL2)
pinlock_web_import(PkgConfig::SDL2_TTF LIBS SDL2_ttf freetype)
pinlock_web_import(PkgConfig::SDL2_IMAGE LIBS SDL2_image)

# find_package looks in the redirects folder before anything else.
foreach(package Threads SQLite3 OpenSSL nlohmann_json fmt glm CLI11 ZLIB SDL2 PkgConfig)
  string(TOLOWER ${package} lower)
  file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/${lower}-config.cmake "")
  file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/${lower}-config-version.cmake
       "set(PACKAGE_VERSION_COMPATIBLE TRUE)\nset(PACKAGE_VERSION_EXACT FALSE)\n")
endforeach()
# Stands in for FindPkgConfig's, which is never loaded here: the modules are the targets above.
function(pkg_check_modules)
endfunction()

set(PINLOCK_WEB_FONTS "/usr/share/fonts/truetype/dejavu" CACHE PATH "Where DejaVuSans.ttf and its bold are")
# The page downloads only the glyphs the game can show (scripts/web/subset-fonts).
set(PINLOCK_WEB_FONTS_SUBSET ${CMAKE_BINARY_DIR}/fonts)
set(PINLOCK_WEB_LINK_FLAGS
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sEXIT_RUNTIME=0 "-sEXPORTED_RUNTIME_METHODS=[FS,ccall]"
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/library.js" -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[pinlock_sdl_audio_helpers]
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
    "SHELL:--preload-file ${PINLOCK_WEB_FONTS_SUBSET}/DejaVuSans.ttf@/data/fonts/DejaVuSans.ttf"
    "SHELL:--preload-file ${PINLOCK_WEB_FONTS_SUBSET}/DejaVuSans-Bold.ttf@/data/fonts/DejaVuSans-Bold.ttf")

# Added after the game's libraries exist (the top CMakeLists includes this file before them).
function(pinlock_web_executable)
  # The browser test's player is the desktop demo player, without the commands around it.
  add_executable(pinlock_web ${CMAKE_SOURCE_DIR}/web/main.cpp ${CMAKE_SOURCE_DIR}/src/app/demo_player.cpp)
  target_include_directories(pinlock_web PRIVATE ${CMAKE_BINARY_DIR}/include/pinlock_app)
  # Its own folder: the desktop target, never built here, would claim pinlock.js too.
  set_target_properties(pinlock_web PROPERTIES OUTPUT_NAME pinlock SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/page)
  target_link_libraries(pinlock_web PRIVATE pinlock_game pinlock_platform)
  target_link_options(pinlock_web PRIVATE ${PINLOCK_WEB_LINK_FLAGS})
  # Most of the download is code: what runs once (building scenes, reading data, the save) compiles for size.
  foreach(lib pinlock_persistence pinlock_analytics pinlock_collection pinlock_design
              pinlock_collection_views pinlock_ads pinlock_debug pinlock_interface pinlock_game)
    target_compile_options(${lib} PRIVATE -Os)
  endforeach()
  set_property(TARGET pinlock_web APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js ${CMAKE_SOURCE_DIR}/web/library.js
                                                                ${PINLOCK_WEB_FONTS_SUBSET}/DejaVuSans.ttf)
  # Made again when a translation, the designer data or a source with a symbol changes.
  file(GLOB_RECURSE glyph_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*.json ${CMAKE_SOURCE_DIR}/src/*.cpp
       ${CMAKE_SOURCE_DIR}/src/*.hpp ${CMAKE_SOURCE_DIR}/web/*.cpp)
  add_custom_command(
    OUTPUT ${PINLOCK_WEB_FONTS_SUBSET}/DejaVuSans.ttf ${PINLOCK_WEB_FONTS_SUBSET}/DejaVuSans-Bold.ttf
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/web/subset-fonts ${CMAKE_SOURCE_DIR} ${PINLOCK_WEB_FONTS} ${PINLOCK_WEB_FONTS_SUBSET}
    DEPENDS ${CMAKE_SOURCE_DIR}/scripts/web/subset-fonts ${glyph_sources}
    COMMENT "Subsetting the fonts to the game's characters")
  add_custom_target(pinlock_web_fonts DEPENDS ${PINLOCK_WEB_FONTS_SUBSET}/DejaVuSans.ttf)
  add_dependencies(pinlock_web pinlock_web_fonts)
endfunction()
