#include "ads/ad_intertial_widget.hpp"
#include "ads/ad_reward_widget.hpp"
#include "collection/animal_id.hpp"
#include "collection_views/add_coins_dispatcher.hpp"
#include "collection_views/buy_hint_dispatcher.hpp"
#include "collection_views/hint_button_renderer.hpp"
#include "collection_views/open_gift_dispatcher.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "interface/interface_parts.hpp"
#include "interface/interface_style.hpp"
#include "interface/interface_targets.hpp"
#include "services/game_sounds.hpp"
#include "services/text_keys.hpp"
#include "ui/panel_reducer.hpp"
#include "ui/panels/base_button_dispatcher.hpp"
#include "ui/ui_dux.hpp"
#include "ui/ui_state.hpp"
#include "ui/ui_util.hpp"
#include "ui/widgets/watched.hpp"

namespace pinlock::interface_parts {

using namespace ui_style;

namespace {

// Placements: the game's own labels of the places that ask for ads, as analytics reports them.
constexpr const char* kPlacementCoins = "coins-for-ad";
constexpr const char* kPlacementGift = "gift-for-ad";
constexpr const char* kPlacementHint = "hint-for-ad";
// A video not yet loaded greys its button; it can still be pressed and says so in analytics.
constexpr engine::Color kNotLoadedTint{0.62f, 0.62f, 0.66f, 1.0f};

ButtonLook VideoLook() {
  ButtonLook look;
  look.face = palette::kBlue;
  look.edge = palette::kBlueEdge;
  look.radius = 30.0f;
  return look;
}

TextStyle VideoLabel() {
  TextStyle style;
  style.size = 32.0f;
  style.color = palette::kWhite;
  style.bold = true;
  style.shadow = true;
  return ReadableOn(style, palette::kBlue);
}

// The gift video is offered while the continue button shows (no gift is due: a due one has its own
// claim button) and some animal is still on offer.
class AdGiftOfferRenderer final : public engine::Component {
 public:
  AdGiftOfferRenderer(engine::GameObject& next, engine::GameObject& gift) : next_(&next), gift_(&gift) {}

 protected:
  void Update() override {
    engine::GameObject* gift = gift_.get();
    if (gift == nullptr) return;
    const engine::GameObject* next = next_.get();
    const bool offered = next != nullptr && next->activeSelf() && UIDux::State()->gift != AnimalId::none;
    if (gift->activeSelf() != offered) gift->SetActive(offered);
  }

 private:
  Watched<engine::GameObject> next_;
  Watched<engine::GameObject> gift_;
};

AdRewardWidget& AddRewardWidget(ButtonParts& parts, const char* placement) {
  auto& widget = parts.object.AddComponent<AdRewardWidget>();
  widget.m_placementId = placement;
  widget.m_image = parts.face.GetComponent<engine::Image>();
  widget.m_disableTint = kNotLoadedTint;
  (void)UIUtil::GetClickObserver(parts.object, [] { PlayGameSound(GameSound::Button); });
  return widget;
}

}  // namespace

void PutInterstitialInFront(engine::GameObject& button, BaseButtonDispatcher& action, std::string placement,
                            std::string remoteConfigKey, std::int32_t afterLevel) {
  action.m_autoBind = false;
  (void)UIUtil::GetClickObserver(button, [] { PlayGameSound(GameSound::Button); });
  auto& widget = button.AddComponent<AdIntertialWidget>();
  widget.m_placementId = std::move(placement);
  widget.m_remoteConfigKey = std::move(remoteConfigKey);
  widget.m_afterLevel = afterLevel;
  widget.OnAddShow.AddListener([&action] { action.OnClick(); });
}

void AddHintVideoButton(Context& context, engine::GameObject& parent, const Place& place, std::int32_t perBoard) {
  ButtonLook look = VideoLook();
  look.lip = 6.0f;
  look.shadow = 6.0f;
  ButtonParts video = AddButton(parent, "HintVideoButton", place, look);
  AddText(Node(video.face, "Play", Centered({0.0f, 0.0f}, {50.0f, 50.0f})), VideoLabel(), "▶");
  // The video pays the price: a hint for nothing once it has been watched to the end.
  auto& buy = video.object.AddComponent<BuyHintDispatcher>(0, perBoard);
  buy.m_autoBind = false;
  video.object.AddComponent<HintButtonRenderer>(video.object.GetComponent<engine::CanvasGroup>(), nullptr, 0, perBoard);
  AddRewardWidget(video, kPlacementHint).OnAddShow.AddListener([&buy] { buy.OnClick(); });
  context.targets.Add(InterfaceButtonTargets::kHintVideo, video.button);
}

void AddAdRewards(Context& context, engine::GameObject& card, engine::GameObject& next) {
  // The card grows upwards, its content with it, and the videos take the room at the bottom: the
  // card's lower edge stays clear of a banner.
  constexpr float kGrow = 150.0f;
  auto* cardRect = card.GetComponent<engine::RectTransform>();
  cardRect->sizeDelta.y += kGrow;
  cardRect->anchoredPosition.y -= kGrow / 2.0f;
  // Only what hangs from the card's middle moves; what hangs from its top edge goes with that edge.
  for (engine::Transform* child : card.transform().children()) {
    auto* rect = child->gameObject().GetComponent<engine::RectTransform>();
    if (rect != nullptr && rect->anchorMin.y == 0.5f && rect->anchorMax.y == 0.5f)
      rect->anchoredPosition.y -= kGrow / 2.0f;
  }
  const float rowY = next.GetComponent<engine::RectTransform>()->anchoredPosition.y + 142.0f;

  engine::GameObject& row = Node(card, "AdRewards", Centered({0.0f, rowY}, {540.0f, 124.0f}));
  TextStyle caption;
  caption.size = 28.0f;
  caption.color = palette::kInkSoft;
  AddLabel(row, "Caption", Centered({0.0f, -46.0f}, {540.0f, 34.0f}), text::SUCCESS_AD_OFFER, caption);

  const ButtonLook look = VideoLook();
  ButtonParts coins = AddButton(row, "AdCoinsButton", Centered({-155.0f, 18.0f}, {220.0f, 86.0f}), look);
  const TextStyle label = VideoLabel();
  AddText(Node(coins.face, "Play", Centered({-74.0f, 0.0f}, {50.0f, 50.0f})), label, "▶");
  engine::Text& amount = AddText(Node(coins.face, "Amount", Centered({24.0f, 0.0f}, {150.0f, 50.0f})), label);
  auto& pay = coins.object.AddComponent<AddCoinsDispatcher>();
  pay.m_autoBind = false;
  pay.m_text = &amount;
  pay.m_amount = context.economy.adRewardCoins;
  pay.m_type = kPlacementCoins;
  AddRewardWidget(coins, kPlacementCoins).OnAddShow.AddListener([&pay] { pay.OnClick(); });
  context.targets.Add(InterfaceButtonTargets::kAdCoins, coins.button);

  // The offered animal at once, without waiting for the bar; shown while no gift is due (a due gift
  // has its own claim button) and while some animal is still to be had.
  // The longer label: "Gift now" runs long in German.
  TextStyle giftLabel = label;
  giftLabel.size = 28.0f;
  ButtonParts gift = AddLabelButton(row, "AdGiftButton", Centered({115.0f, 18.0f}, {300.0f, 86.0f}), look,
                                    text::SUCCESS_AD_GIFT, giftLabel, "▶  ");
  auto& open = gift.object.AddComponent<OpenGiftDispatcher>();
  open.m_autoBind = false;
  open.m_fromVideo = true;
  open.m_onUnlock.AddListener(
      [] { UIDux::Dispatch(PanelReducer::ActionCreator::OpenPanel(Panel::Type::gift, false)); });
  AddRewardWidget(gift, kPlacementGift).OnAddShow.AddListener([&open] { open.OnClick(); });
  context.targets.Add(InterfaceButtonTargets::kAdGift, gift.button);
  row.AddComponent<AdGiftOfferRenderer>(next, gift.object);
}

}  // namespace pinlock::interface_parts
