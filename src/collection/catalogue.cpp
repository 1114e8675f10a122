/*
 * Turns the catalogue's JSON into hat and animal entries, checking each as it is read. Hats come
 * first, then animals, each list keeping the file's order and its own set of seen ids. A failed
 * check is raised on the field at fault and ends the load, so a caller gets a whole catalogue or
 * none.
 */
#include "collection/catalogue.hpp"

#include <set>
#include <string>

#include "persistence/data_folder.hpp"

namespace pinlock {

Catalogue Catalogue::LoadGameData() { return Load(AssetsFolder() / "catalogue.json"); }

Catalogue Catalogue::Load(const std::filesystem::path& path) {
  const DataFile file = DataFile::Read(path, kMaxFileBytes);
  const DataField root = file.root();
  Catalogue c;
  std::set<Hat> hats;
  for (const DataField& e : root["hats"].Items(kMaxEntries, true)) {
    HatDB::Entry entry;
    const auto id = HatFromName(e["id"].Name());
    // hatUndefined is a member of the enumeration but not ownable, so it is refused here; hat0None
    // passes.
    if (!id || !IsOwnableHat(*id)) e["id"].Fail("is not a hat (hat0None to hat9)");
    if (!hats.insert(*id).second) e["id"].Fail(MemberName(*id) + " has another entry already");
    entry.id = *id;
    entry.nameKey = e["name"].Name();
    entry.position = e["position"].Vec3();
    const glm::vec4 q = e["rotation"].Vec4();
    // The vector holds the scalar part last while this constructor takes it first: (0, 0, 0, 2)
    // becomes w = 2 and normalises to no rotation.
    entry.rotation = glm::quat(q.w, q.x, q.y, q.z);
    if (glm::length(entry.rotation) < 1e-6f) e["rotation"].Fail("must not be all zero");
    entry.rotation = glm::normalize(entry.rotation);
    entry.scale = e["scale"].Vec3();
    entry.mesh = e["mesh"].Name();
    entry.material = e["material"].Name();
    entry.thumnail = e["thumbnail"].Name();
    c.hats.push_back(std::move(entry));
  }

  std::set<AnimalId> animals;
  for (const DataField& e : root["animals"].Items(kMaxEntries, true)) {
    AnimalDB::Entry entry;
    const auto id = AnimalFromName(e["id"].Name());
    if (!id || *id == AnimalId::none) e["id"].Fail("is not an animal (owl to zebra)");
    if (!animals.insert(*id).second) e["id"].Fail(MemberName(*id) + " has another entry already");
    entry.id = *id;
    entry.nameKey = e["name"].Name();
    entry.thumbnail = e["thumbnail"].Name();
    c.animals.push_back(std::move(entry));
  }
  return c;
}

}  // namespace pinlock
