// The collection on screen: the character with its hat and animal, the shop, the gift panel, the
// success panel's rewards and the coins that fly to the counter.
#include <algorithm>

#include "collection_views/active_animal_renderer.hpp"
#include "collection_views/active_hat_renderer.hpp"
#include "collection_views/gift_progression_controller.hpp"
#include "collection_views/hat_shop_random_unlock.hpp"
#include "collection_views/level_complete_reward.hpp"
#include "collection_views/model_filter.hpp"
#include "collection_views/open_gift_dispatcher.hpp"
#include "collection_views/shop.hpp"
#include "collection_views/shop_controller.hpp"
#include "collection_views/shop_item.hpp"
#include "collection_views/shop_random_unlock_controller.hpp"
#include "collection_views/shop_tab.hpp"
#include "collection_views/unlock_animal.hpp"
#include "core/config.hpp"
#include "engine/game_object.hpp"
#include "engine/transform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/model_view.hpp"
#include "engine/ui/rect_transform.hpp"
#include "interface/interface_parts.hpp"
#include "interface/interface_style.hpp"
#include "interface/interface_targets.hpp"
#include "services/localization.hpp"
#include "services/text_keys.hpp"
#include "ui/fx_coins_moves.hpp"
#include "ui/panel_reducer.hpp"
#include "ui/panels/coins_amount_renderer.hpp"
#include "ui/panels/open_next_level_dispatcher.hpp"
#include "ui/panels/open_panel_dispatcher.hpp"
#include "ui/panels/translated_text_renderer.hpp"
#include "ui/ui_dux.hpp"
#include "ui/ui_util.hpp"

namespace pinlock::interface_parts {
namespace {

using namespace ui_style;
using engine::Image;

// Where the character stands on the board screen: the bottom-left corner, left of the offered tray
// and below the lowest line, and above the strip kept for a banner at the bottom of the screen
// (kBannerStrip), so it covers neither the board, the lock, the HUD nor an ad at any board size.
// Narrow enough that a row of five offered pins big enough to touch fits beside it.
const Place kBoardCharacter{{0.0f, 1.0f}, {6.0f + 44.0f, -kBannerStrip - 6.0f - 84.0f}, {88.0f, 168.0f}};

// The character's parts stand on y = 0 with the top of the head here; hats are modelled from it.
constexpr glm::vec3 kHeadTop{0.0f, 1.78f, 0.0f};

// Camera and animal placement in the view's own model space. The figure itself stands at the
// origin in both uses, so a new place for the character needs new numbers here and no new models.
struct CharacterLook {
  glm::vec3 eye;
  glm::vec3 target;
  float fov;
  glm::vec3 animalAt;  // where the animal stands, beside the character
  float animalScale;
};

// The character wearing the worn hat, with the active animal beside it, in a model view.
engine::GameObject& AddCharacter(const Context& context, engine::GameObject& parent, std::string name,
                                 const Place& place, const CharacterLook& look) {
  engine::GameObject& view = Node(parent, std::move(name), place);
  auto& camera = view.AddComponent<engine::ModelView>();
  camera.eye = look.eye;
  camera.target = look.target;
  camera.fieldOfView = look.fov;
  const ModelLibrary& models = *context.models;

  engine::GameObject& figure = view.CreateChild("Figure");
  // A missing body model is not an error: the figure stays empty and the hat's objects are still
  // made.
  if (const Model* body = models.Find("character")) (void)BuildModel(figure, *body, models, ui_style::palette::kWhite);
  engine::GameObject& hat = figure.CreateChild("Hat");
  hat.transform().localPosition = kHeadTop;
  // Two levels on purpose: the outer object keeps the offset to the top of the head, and the inner
  // one is the transform handed to the hat renderer. Whatever is set on the inner one is therefore
  // relative to the head and cannot lose that offset.
  engine::GameObject& placed = hat.CreateChild("Placement");
  auto& filter = placed.AddComponent<ModelFilter>(context.models);
  // Sits on the view and not on the hat object it is given, so switching that object off does not
  // switch off the renderer as well.
  auto& hatView = view.AddComponent<ActiveHatRenderer>();
  hatView.m_meshFilter = &filter;
  hatView.m_transform = &placed.transform();
  hatView.m_gameObject = &hat;

  engine::GameObject& animals = view.CreateChild("Animal");
  animals.transform().localPosition = look.animalAt;
  animals.transform().localScale = glm::vec3(look.animalScale);
  // Turned a little towards the character.
  animals.transform().localRotation = glm::angleAxis(glm::radians(-20.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  auto& animalView = animals.AddComponent<ActiveAnimalRenderer>();
  // All the animals are built up front, at the same spot and switched off, and the renderer gets
  // them as pairs of id and object. An animal without a model is skipped, so the list can be
  // shorter than ALL_ANIMALS: look entries up by id, not by position.
  for (const AnimalId id : ALL_ANIMALS) {
    const Model* model = models.Find("animals/" + MemberName(id));
    if (model == nullptr) continue;
    engine::GameObject& object = BuildModel(animals, *model, models, ui_style::palette::kWhite);
    object.SetActive(false);
    animalView.m_entries.push_back({id, &object});
  }
  return view;
}

// Five columns of 112 with four gaps of 10 make 600, which fits the shop's grid of 620. A change
// to one of these three values has to keep that sum within the grid.
constexpr int kShopColumns = 5;
constexpr glm::vec2 kCellSize{112.0f, 150.0f};
constexpr float kCellGap = 10.0f;

// One shop cell at its place in the grid: the item's model on a rounded background; a locked item
// shows a silhouette with a question mark. The chosen item's name is on the stage: a cell is too
// narrow for a name that reads.
ShopItem& MakeCell(const std::shared_ptr<const ModelLibrary>& models, engine::GameObject& grid, std::int32_t position) {
  // Cells fill the grid row by row: position 7 is column 2 of row 1, both counted from 0.
  const int column = position % kShopColumns;
  const int row = position / kShopColumns;
  const float width = kShopColumns * kCellSize.x + (kShopColumns - 1) * kCellGap;
  // Measured from the middle of the grid's top edge, with y growing downwards. Position 7 gives x
  // = -300 + 56 + 2 * 122 = 0 and y = 75 + 160 = 235, the middle of the second row.
  const glm::vec2 centre{-width / 2.0f + kCellSize.x / 2.0f + column * (kCellSize.x + kCellGap),
                         kCellSize.y / 2.0f + row * (kCellSize.y + kCellGap)};
  engine::GameObject& cell =
      Node(grid, "Cell " + std::to_string(position), {{0.5f, 0.0f}, centre, kCellSize, {0.5f, 0.5f}});
  cell.AddComponent<engine::Button>();
  auto& background = AddShape(cell, palette::kRow, Image::Shape::Rounded, 22.0f);
  // The background covers the whole cell, so a press anywhere on it counts, not just one on the
  // picture.
  background.raycastTarget = true;

  engine::GameObject& picture = Node(cell, "Picture", Centered({0.0f, 0.0f}, {108.0f, 130.0f}));
  auto& camera = picture.AddComponent<engine::ModelView>();
  camera.eye = {0.0f, 1.4f, -5.2f};
  camera.target = {0.0f, 0.55f, 0.0f};
  camera.fieldOfView = 22.0f;
  engine::GameObject& holder = picture.CreateChild("Model");
  // The turn belongs to the holder, so it is set once here and holds for whichever model the
  // filter is given later.
  holder.transform().localRotation = glm::angleAxis(glm::radians(-18.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  auto& filter = holder.AddComponent<ModelFilter>(models);

  TextStyle mark;
  mark.size = 38.0f;
  mark.bold = true;
  mark.color = palette::kWhite;
  // On a disc of its own: the silhouette under it is dark and the cell around it light.
  engine::GameObject& hidden = Node(cell, "Hidden", Centered({0.0f, 0.0f}, {56.0f, 56.0f}));
  AddShape(hidden, palette::kInk, Image::Shape::Circle, 0.0f);
  AddText(Fill(hidden, "Mark"), mark, "?");

  // The item keeps plain pointers to parts of its own cell, and the click observer below refers to
  // the item. All of them belong to this one cell, so they must be removed together with it and
  // not one by one.
  auto& item = cell.AddComponent<ShopItem>();
  item.m_image = &background;
  item.m_unselected = palette::kRow;
  item.m_selected = Hex(0xBFEFCB);
  item.m_hightlight = Hex(0xFFE27A);
  item.m_content = &camera;
  item.m_picture = &filter;
  item.m_hiddenMark = &hidden;
  (void)UIUtil::GetClickObserver(cell, [&item] { item.OnClick(); });
  return item;
}

// `index` has to be one of the ShopItemData tab values, because shop items and the visibility
// components are matched against the tab by that number. `target` is the name under which the
// button is registered.
ShopTab& AddTab(Context& context, engine::GameObject& parent, std::int32_t index, glm::vec2 at, std::string_view key,
                std::string_view target) {
  engine::GameObject& object = Node(parent, "Tab " + std::to_string(index), Centered(at, {290.0f, 84.0f}));
  auto& button = object.AddComponent<engine::Button>();
  // A fully transparent shape takes the touches for the whole tab, so the area to press stays the
  // same whichever of the two state pictures is showing.
  AddShape(object, palette::kWhite.WithAlpha(0.0f)).raycastTarget = true;
  // Both state pictures are built here and neither is switched off; the tab component gets a
  // pointer to each. The label is added after them, as a sibling, so it is not tied to either
  // state.
  engine::GameObject& selected = Fill(object, "Selected");
  AddShape(selected, palette::kBlue, Image::Shape::Rounded, 30.0f);
  engine::GameObject& normal = Fill(object, "Default");
  AddShape(normal, palette::kSwitchOff, Image::Shape::Rounded, 30.0f);
  // One colour on both states of the tab: it reads on the selected blue and on the grey.
  const TextStyle style = ReadableOn(ButtonText(34.0f), palette::kBlue);
  AddLabel(object, "Label", Centered({0.0f, 0.0f}, {280.0f, 70.0f}), key, style);
  auto& tab = object.AddComponent<ShopTab>();
  tab.index = index;
  tab.m_selected = &selected;
  tab.m_default = &normal;
  context.targets.Add(target, button);
  return tab;
}

}  // namespace

// The coin icon is read from the context here, so the step that fills it has to come before this
// one. Populate calls this last, which also puts the layer in front of the panels.
void BuildCoinFlight(Context& context) {
  engine::GameObject& layer = Fill(context.canvas, "CoinFlight");
  auto& fx = layer.AddComponent<FXCoinsMoves>();
  fx.m_source = [](engine::GameObject& parent) -> engine::GameObject& {
    // Anchored to the parent's top-left corner with the pivot in the coin's middle, so a position
    // given to a coin is where its centre goes.
    engine::GameObject& coin = Node(parent, "Coin", {{0.0f, 0.0f}, {0.0f, 0.0f}, {56.0f, 56.0f}, {0.5f, 0.5f}});
    TextStyle style;
    style.size = 46.0f;
    AddText(coin, style, engine::Text::kCoinIcon);
    return coin;
  };
  fx.m_max = context.economy.coinFlight.pool;
  fx.m_radius = context.economy.coinFlight.radius;
  fx.m_randomStartDelay = context.economy.coinFlight.randomStartDelay;
  fx.m_uiTarget = context.coinIcon;
  fx.m_canvas = context.canvas.GetComponent<engine::Canvas>();
}

void AddShopButton(Context& context, engine::GameObject& topBar) {
  ButtonLook pill;
  pill.face = palette::kOrange;
  pill.edge = palette::kOrangeEdge;
  pill.radius = 30.0f;
  pill.lip = 6.0f;
  pill.shadow = 6.0f;
  // The x offset is the 24 margin plus half of the 160 width; change both parts together when the
  // button gets wider.
  ButtonParts shop = AddLabelButton(topBar, "ShopButton", FromTopRight({-24.0f - 80.0f, 196.0f}, {160.0f, 72.0f}), pill,
                                    text::HUD_SHOP, ButtonText(30.0f));
  shop.object.AddComponent<OpenPanelDispatcher>(Panel::Type::shop);
  context.targets.Add(InterfaceButtonTargets::kShop, shop.button);
}

// Eye and target share x = 0.2, which shifts the narrow view from the character at 0 towards the
// animal at 1. The animal is scaled to 0.75 here, against full size on the shop's stage.
void AddBoardCharacter(Context& context, engine::GameObject& hud) {
  (void)AddCharacter(context, hud, "Character", kBoardCharacter,
                     {{0.2f, 1.7f, -9.0f}, {0.2f, 1.6f, 0.0f}, 30.0f, {1.0f, 0.0f, -0.8f}, 0.75f});
}

// `next` must be a child of `card` that hangs from its middle: the position changes below count on
// the loop having moved it with the other children.
void AddSuccessRewards(Context& context, engine::GameObject& card, engine::GameObject& next) {
  // The card grows downwards to make room; what is on it keeps its place on screen.
  constexpr float kGrow = 200.0f;
  auto* cardRect = card.GetComponent<engine::RectTransform>();
  // The height grows by 200 and the centre goes down by 100, so the top edge stays where it was
  // and all the new room appears at the bottom.
  cardRect->sizeDelta.y += kGrow;
  cardRect->anchoredPosition.y += kGrow / 2.0f;
  // Only what hangs from the card's middle moves; what hangs from its top edge goes with that edge.
  for (engine::Transform* child : card.transform().children()) {
    auto* rect = child->gameObject().GetComponent<engine::RectTransform>();
    if (rect != nullptr && rect->anchorMin.y == 0.5f && rect->anchorMax.y == 0.5f)
      rect->anchoredPosition.y -= kGrow / 2.0f;
  }
  // The loop has already moved this button up by 100 within the card. Adding 200 leaves it 100
  // lower in the card and, as the card's centre also went down by 100, 200 lower on screen: as far
  // from the bottom edge as before.
  auto* nextRect = next.GetComponent<engine::RectTransform>();
  nextRect->anchoredPosition.y += kGrow;
  // Read after both moves, since the reward line, the gift bar and the claim button are all placed
  // from it.
  const float buttonsY = nextRect->anchoredPosition.y;

  TextStyle reward;
  reward.size = 36.0f;
  reward.bold = true;
  reward.color = palette::kInk;
  // Relative to the buttons' middle, the reward line covers -278 to -222, the gift bar -200 to
  // -100 and the claim button -64 to 64, so the three do not overlap.
  engine::GameObject& coins = Node(card, "Reward", Centered({0.0f, buttonsY - 250.0f}, {520.0f, 56.0f}));
  engine::Text& coinsText = AddText(coins, reward);
  // The amount becomes text once, at building time, and only the words are looked up by key. It is
  // the same economy value that the win reward gets below, so the sum shown and the sum granted
  // agree as long as both read it.
  coins.AddComponent<TranslatedTextRenderer>(
      TranslatedTextRenderer::Settings{
          std::string(text::SUCCESS_REWARD),
          {},
          "  +" + std::to_string(context.economy.levelCompleteCoins) + std::string(Config::TEXT_SPRITE_COIN)},
      &coinsText);

  engine::GameObject& gift = Node(card, "GiftBar", Centered({0.0f, buttonsY - 150.0f}, {480.0f, 100.0f}));
  TextStyle caption;
  caption.size = 28.0f;
  caption.color = palette::kInkSoft;
  AddLabel(gift, "Caption", Centered({0.0f, -28.0f}, {480.0f, 40.0f}), text::SUCCESS_GIFT_PROGRESS, caption);
  engine::GameObject& frame = Node(gift, "Frame", Centered({0.0f, 22.0f}, {440.0f, 40.0f}));
  AddShape(frame, palette::kRowEdge, Image::Shape::Rounded, 20.0f);
  // 428 by 28 inside a frame of 440 by 40 leaves a border of 6 on all sides.
  engine::GameObject& bar = Node(frame, "Fill", Centered({0.0f, 0.0f}, {428.0f, 28.0f}));
  auto& fill = AddShape(bar, palette::kOrange, Image::Shape::Rounded, 14.0f);
  fill.fillMethod = Image::FillMethod::Horizontal;
  // Starts empty, in step with the "0%" written on the bar, until the progress controller sets
  // both.
  fill.fillAmount = 0.0f;
  TextStyle percent;
  percent.size = 28.0f;
  percent.bold = true;
  percent.color = palette::kInk;
  engine::Text& percentText = AddText(Node(frame, "Percent", Centered({0.0f, 0.0f}, {200.0f, 36.0f})), percent, "0%");
  auto& progress = gift.AddComponent<GiftProgressionController>();
  progress.m_frontProgress = &fill;
  progress.m_text = &percentText;

  // Stands at the same height as the continue button, in the same room on the card. The two are
  // meant to take turns, which is why UnlockAnimal is handed both of them below.
  ButtonParts claim =
      AddLabelButton(card, "ClaimGiftButton", Centered({0.0f, buttonsY}, {460.0f, 128.0f}),
                     Look(palette::kOrange, palette::kOrangeEdge), text::SUCCESS_CLAIM_GIFT, ButtonText(40.0f));
  // The gift panel opens from the dispatcher's unlock event and not directly from the press, so it
  // follows the unlocking.
  auto& open = claim.object.AddComponent<OpenGiftDispatcher>();
  open.m_onUnlock.AddListener(
      [] { UIDux::Dispatch(PanelReducer::ActionCreator::OpenPanel(Panel::Type::gift, false)); });
  context.targets.Add(InterfaceButtonTargets::kClaimGift, claim.button);

  // Has to come after the other content: it grows the card once more and moves the children that
  // hang from its middle up by 75. With `buttonsY` at 300, the claim button ends at 225, so
  // `buttonsY` must not be used to place anything after this call.
  AddAdRewards(context, card, next);
  // Granted the moment a board is won, while the panel is still hidden: on the canvas, always on.
  auto& winReward = context.canvas.AddComponent<LevelCompleteReward>();
  winReward.m_levelCompleteCoins = context.economy.levelCompleteCoins;
  winReward.m_toUnlock = context.economy.giftOrder;
  winReward.m_progress = context.economy.giftSteps;
  // Ties the parts of the card together: the progress bar, the two buttons that take turns, and
  // the reward line as the place the flying coins start from. It needs all of them built, hence
  // its place at the end.
  auto& unlock = card.AddComponent<UnlockAnimal>();
  unlock.m_withProgress = &progress;
  unlock.m_continue = &next;
  unlock.m_clamGift = &claim.object;
  unlock.m_coinsFrom = &coins;
  unlock.m_coinsShown = context.economy.coinsShownPerWin;
}

// The content stays on for 0.5 after the panel is closed, longer than the card's slide of 0.45 and
// the fades of 0.3 and 0.35. A shorter delay would cut the closing animation off.
void BuildGiftPanel(Context& context) {
  PanelParts panel = MakePanel(context.canvas, "GiftPanel", Panel::Type::gift, 0.5f);
  // Added before the card so that it lies behind it. It takes touches itself, so a press beside
  // the card does not reach what is under the panel.
  AddBackdrop(panel.content);
  engine::GameObject& card = AddCard(panel.content, {0.0f, 0.0f}, {600.0f, 700.0f});
  TextStyle title;
  title.size = 52.0f;
  title.bold = true;
  AddLabel(card, "Title", Centered({0.0f, -280.0f}, {560.0f, 80.0f}), text::GIFT_TITLE, title);
  engine::GameObject& stage = Node(card, "Stage", Centered({0.0f, -40.0f}, {420.0f, 360.0f}));
  AddShape(stage, palette::kSheet, Image::Shape::Rounded, 40.0f);
  engine::GameObject& view = Node(stage, "Animal", Centered({0.0f, 0.0f}, {400.0f, 340.0f}));
  auto& camera = view.AddComponent<engine::ModelView>();
  camera.eye = {0.0f, 1.5f, -6.0f};
  camera.target = {0.0f, 0.7f, 0.0f};
  camera.fieldOfView = 24.0f;
  // The claimed animal is the active one from the claim on.
  engine::GameObject& animals = view.CreateChild("Animals");
  animals.transform().localRotation = glm::angleAxis(glm::radians(-25.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  // Nothing tells this view which animal was claimed; it follows the active animal, as the
  // character's view does. That works only while claiming an animal also makes it the active one.
  auto& animalView = animals.AddComponent<ActiveAnimalRenderer>();
  for (const AnimalId id : ALL_ANIMALS) {
    if (const Model* model = context.models->Find("animals/" + MemberName(id))) {
      engine::GameObject& object = BuildModel(animals, *model, *context.models, palette::kWhite);
      // Off from the start, or all the animals would stand on the stage at once, one inside the
      // other.
      object.SetActive(false);
      animalView.m_entries.push_back({id, &object});
    }
  }
  TextStyle message;
  message.size = 34.0f;
  message.color = palette::kInkSoft;
  AddLabel(card, "Message", Centered({0.0f, 170.0f}, {560.0f, 60.0f}), text::GIFT_UNLOCKED, message);
  ButtonParts next =
      AddLabelButton(card, "ContinueButton", Centered({0.0f, 270.0f}, {460.0f, 120.0f}),
                     Look(palette::kGreen, palette::kGreenEdge), text::GIFT_CONTINUE, ButtonText(40.0f), {}, "  ▶");
  // Leads straight on to the next level, without a way back to the success panel from here.
  next.object.AddComponent<OpenNextLevelDispatcher>();
  context.targets.Add(InterfaceButtonTargets::kGiftContinue, next.button);
}

void BuildShopPanel(Context& context) {
  // The delay equals the card's slide of 0.45, so the content is not switched off before the card
  // has finished leaving.
  PanelParts panel = MakePanel(context.canvas, "ShopPanel", Panel::Type::shop, 0.45f);
  AddBackdrop(panel.content);
  engine::GameObject& card = AddCard(panel.content, {0.0f, 20.0f}, {680.0f, 1120.0f});
  TextStyle title;
  title.size = 52.0f;
  title.bold = true;
  // Set 60 left of the middle to make room for the coin counter in the right-hand corner.
  AddLabel(card, "Title", Centered({-60.0f, -500.0f}, {400.0f, 80.0f}), text::SHOP_TITLE, title);
  // The card hides the HUD's counter: the coins to spend stay in sight here.
  engine::GameObject& wallet = Node(card, "Coins", FromTopRight({-30.0f - 105.0f, 62.0f}, {210.0f, 60.0f}));
  AddShape(wallet, palette::kSheet, Image::Shape::Rounded, 30.0f);
  TextStyle coinStyle;
  coinStyle.size = 30.0f;
  coinStyle.bold = true;
  coinStyle.align = engine::Text::Align::Right;
  // The amount is aligned right and the icon left, in strips of the same width, so a longer number
  // grows towards the icon while the icon stays put.
  engine::Text& walletText = AddText(Node(wallet, "Amount", Centered({-6.0f, 0.0f}, {190.0f, 50.0f})), coinStyle, "0");
  wallet.AddComponent<CoinsAmountRenderer>(&walletText, false);
  TextStyle iconStyle;
  iconStyle.size = 30.0f;
  iconStyle.align = engine::Text::Align::Left;
  AddText(Node(wallet, "Icon", Centered({0.0f, 0.0f}, {190.0f, 50.0f})), iconStyle, engine::Text::kCoinIcon);

  // The stage reaches from -140 to 140. The character's view covers -135 to 83 of it and the
  // chosen name 88 to 132, so the name stays clear of the figure's feet.
  engine::GameObject& stage = Node(card, "Stage", Centered({0.0f, -310.0f}, {620.0f, 280.0f}));
  AddShape(stage, palette::kSheet, Image::Shape::Rounded, 36.0f);
  (void)AddCharacter(context, stage, "Character", Centered({0.0f, -26.0f}, {600.0f, 218.0f}),
                     {{0.0f, 1.55f, -9.0f}, {0.45f, 1.5f, 0.0f}, 21.0f, {1.7f, 0.0f, -0.2f}, 1.0f});

  // The centre of the panel: it gets its tabs, grid and cell maker below, and the other parts
  // follow it through `m_onUpdate`. The callbacks hold references to components on this card or
  // inside it, so those must live as long as the shop does.
  auto& shop = card.AddComponent<Shop>();
  TextStyle chosenStyle;
  chosenStyle.size = 34.0f;
  chosenStyle.bold = true;
  // Shown each time the shop opens or a cell is chosen, in the language of the moment: the language
  // changes only in the settings, with the shop closed.
  engine::Text& chosenName =
      AddText(Node(stage, "ChosenName", FromBottom({0.0f, -30.0f}, {580.0f, 44.0f})), chosenStyle);
  shop.m_onUpdate.push_back([&shop, &chosenName](std::int32_t tab, std::int32_t, std::int32_t) {
    const auto& items = shop.data();
    // A selected item that is still locked does not count, so its name is not given away. With no
    // match the text is cleared, or the name from the other tab would stay on the stage.
    const auto it = std::ranges::find_if(
        items, [tab](const ShopItemData& d) { return d.m_tab == tab && d.m_isSelected && !d.m_isLock; });
    chosenName.text = it != items.end() ? Localization::Shared().Translate(it->m_nameKey) : std::string();
  });
  engine::GameObject& tabs = Node(card, "Tabs", Centered({0.0f, -125.0f}, {620.0f, 90.0f}));
  shop.m_tabs.push_back(&AddTab(context, tabs, ShopItemData::TAB_HATS, {-155.0f, 0.0f}, text::SHOP_TAB_HATS,
                                InterfaceButtonTargets::kShopHats));
  shop.m_tabs.push_back(&AddTab(context, tabs, ShopItemData::TAB_ANIMALS, {155.0f, 0.0f}, text::SHOP_TAB_ANIMALS,
                                InterfaceButtonTargets::kShopAnimals));
  // The pivot is on the top edge, so -65 is where the first row starts and the rows run downwards.
  // Two rows take 150 + 10 + 150 = 310 of the 320, ending above the unlock button's group, which
  // begins at 270. A third row would run into it.
  engine::GameObject& grid = Node(card, "Grid", {{0.5f, 0.5f}, {0.0f, -65.0f}, {620.0f, 320.0f}, {0.5f, 0.0f}});
  shop.m_target = &grid;
  // Takes its own share of the model library instead of a reference to the context, because the
  // shop may ask for cells long after the context, a local of Populate, is gone.
  shop.m_template = [models = context.models](engine::GameObject& parent, std::int32_t position) -> ShopItem& {
    return MakeCell(models, parent, position);
  };

  // The random unlock, for hats only; the animal tab says how animals come instead.
  engine::GameObject& unlockGroup = Node(card, "RandomUnlock", Centered({0.0f, 345.0f}, {620.0f, 150.0f}));
  ButtonParts unlock = AddButton(unlockGroup, "RandomUnlockButton", Centered({0.0f, 0.0f}, {470.0f, 128.0f}),
                                 Look(palette::kGreen, palette::kGreenEdge));
  // Label and price are two lines on one face: the label covers -47 to 3 and the price 3 to 49, so
  // they meet without overlapping. A larger box for one needs a move of the other.
  AddLabel(unlock.face, "Label", Centered({0.0f, -22.0f}, {440.0f, 50.0f}), text::SHOP_RANDOM_UNLOCK,
           ReadableOn(ButtonText(36.0f), palette::kGreen));
  TextStyle priceStyle = ReadableOn(ButtonText(34.0f), palette::kGreen);
  engine::Text& price = AddText(Node(unlock.face, "Price", Centered({0.0f, 26.0f}, {440.0f, 46.0f})), priceStyle);
  auto& random = unlock.object.AddComponent<HatShopRandomUnlock>();
  random.m_price = context.economy.hatPrices;
  random.m_textPrice = &price;
  context.targets.Add(InterfaceButtonTargets::kRandomUnlock, unlock.button);
  // Put on the card and not on the group it shows and hides, so it keeps getting the shop's
  // updates while that group is switched off.
  auto& unlockVisibility = card.AddComponent<ShopButtonVisibility>();
  unlockVisibility.m_content = &unlockGroup;
  unlockVisibility.tabIndexHide = ShopItemData::TAB_ANIMALS;

  TextStyle note;
  note.size = 30.0f;
  // The note is a whole sentence and its length depends on the language, so it may break into
  // several lines within its 560 by 130 box.
  note.wrap = true;
  note.color = palette::kInkSoft;
  random.m_allOwnedKey = std::string(text::SHOP_ALL_OWNED);
  // Has the same centre as the random unlock group. Each of the two is hidden on the other's tab,
  // so with the two tabs there are exactly one of them shows; a third tab would show both on top
  // of each other.
  engine::GameObject& byGift = Node(card, "AnimalsByGift", Centered({0.0f, 345.0f}, {560.0f, 130.0f}));
  AddLabel(byGift, "Text", Centered({0.0f, 0.0f}, {560.0f, 130.0f}), text::SHOP_ANIMALS_BY_GIFT, note);
  auto& byGiftVisibility = card.AddComponent<ShopButtonVisibility>();
  byGiftVisibility.m_content = &byGift;
  byGiftVisibility.tabIndexHide = ShopItemData::TAB_HATS;

  auto& controller = card.AddComponent<ShopController>();
  controller.m_shop = &shop;
  auto& unlocker = card.AddComponent<ShopRandomUnlockController>();
  unlocker.m_shop = &shop;
  unlocker.m_controller = &controller;
  // The three numbers are passed on unchanged. Each listener decides for itself what an update
  // means, so a new part that depends on the tab can be added the same way.
  shop.m_onUpdate.push_back([&random](std::int32_t t, std::int32_t l, std::int32_t u) { random.OnUpdate(t, l, u); });
  shop.m_onUpdate.push_back(
      [&unlockVisibility](std::int32_t t, std::int32_t l, std::int32_t u) { unlockVisibility.OnUpdate(t, l, u); });
  shop.m_onUpdate.push_back(
      [&byGiftVisibility](std::int32_t t, std::int32_t l, std::int32_t u) { byGiftVisibility.OnUpdate(t, l, u); });
  // The way of a random unlock: the button raises its event, the unlocker is given the price as it
  // stands at that moment, and its own event then goes back to the button. Reading the price here,
  // and not while building, matters because the shop can charge a different price after each hat.
  random.m_onUnlock.AddListener([&unlocker, &random] { unlocker.Unlock(random.currentPrice()); });
  unlocker.m_onUnlocked.AddListener([&random] { random.Reactive(); });

  ButtonParts back = AddLabelButton(card, "BackButton", Centered({0.0f, 480.0f}, {300.0f, 96.0f}),
                                    Look(palette::kBlue, palette::kBlueEdge), text::SHOP_CLOSE, ButtonText(34.0f));
  // There is no separate closing step: opening the HUD panel is what takes the shop away.
  back.object.AddComponent<OpenPanelDispatcher>(Panel::Type::hud);
  context.targets.Add(InterfaceButtonTargets::kShopBack, back.button);
}

}  // namespace pinlock::interface_parts
