/*
 * Turns the trades on offer into rows and carries out the one whose "Buy" was pressed.
 * BuildUpgradeList makes the rows from the profile's counts, and each row holds an action with its
 * own ids and amounts. OnGUI draws the rows and only notes a press; after the list is finished,
 * UnlockUpgrade runs the action, which trades and rebuilds the rows. Affordability is judged from
 * the counts kept in the frame, so these must be refreshed whenever the profile's counts change.
 */
#include "screens/UpgradeStoreGUI.h"

#include <algorithm>

#include "catalogue/ItemType.h"
#include "catalogue/StoreTrade.h"
#include "engine/AudioListener.h"
#include "engine/Gui.h"
#include "engine/Input.h"
#include "persistence/Profile.h"
#include "play/ObjectUtility.h"
#include "screens/MenuCanvas.h"
#include "screens/QFGUIUtility.h"

using engine::Gui;
using engine::Rect;

namespace {
constexpr float kViewHeight = 650;
constexpr int kSilverCoin = ItemType::SilverCoinCurrencyId;
}  // namespace

Profile& UpgradeStoreGUI::TheProfile() const { return profile ? *profile : Profile::Current(); }

std::optional<UpgradeStoreGUI::Upgrade> UpgradeStoreGUI::BuildUpgrade(const StoreTrade& trade) {
  const ItemType& receive = trade.receiveItemType;
  const int owned = TheProfile().GetItemCount(receive.id);
  const int units = trade.GetReceiveCost(owned);
  // The sum is done in long long so that it cannot overflow an int. With a maximum of 99, 98 owned
  // and 2 units per trade, 100 is too many and the row is left out.
  if (static_cast<long long>(receive.maxCount) < static_cast<long long>(owned) + units) return std::nullopt;
  const int price = trade.GetGiveCost(owned);
  Upgrade u;
  // The name, icon and fallback description are those of the next one to be bought, hence owned +
  // 1.
  u.name = receive.GetName(owned + 1);
  if (units >= 2) u.name += " x" + std::to_string(units);
  u.cost = price;
  u.currencyType = trade.giveItemType.id == kSilverCoin ? 0 : 1;
  u.icon = ObjectUtility::GetByName(itemIcons, receive.GetIconName(owned + 1));
  const int receiveId = receive.id, giveId = trade.giveItemType.id;
  // Amounts are captured by value and hold only for the owned count they were computed from, which
  // is why each trade rebuilds the list. The captured this ties the action to the life of this
  // component.
  u.upgradeAction = [this, receiveId, units, giveId, price] { PerformTrade(receiveId, units, giveId, price); };
  u.description = trade.description ? *trade.description : receive.GetDescription(owned + 1).value_or("");
  u.currentInventory = receive.isEquippable ? owned : 0;
  u.priceText = "x" + std::to_string(price);
  return u;
}

std::vector<UpgradeStoreGUI::Upgrade> UpgradeStoreGUI::BuildUpgradeList() {
  std::vector<Upgrade> list;
  for (const StoreTrade* t : StoreTrade::storeTrades())
    if (auto u = BuildUpgrade(*t)) list.push_back(std::move(*u));
  // The scroll limit depends on the number of rows, so it is recomputed with every list; a trade
  // may have removed a row.
  touchScroller.maxY = ListTouchScroller::MaxYFor(static_cast<int>(list.size()), itemHeight, kViewHeight);
  return list;
}

void UpgradeStoreGUI::PerformTrade(int receiveId, int receiveCount, int giveId, int giveCount) {
  Profile& p = TheProfile();
  // Achievements are refreshed only when the exchange went through, but the rebuild below happens
  // either way and invalidates references to the old rows.
  if (p.ExchangeItems(receiveId, receiveCount, giveId, giveCount)) p.RefreshItemAchivements();
  upgrades = BuildUpgradeList();
}

void UpgradeStoreGUI::UnlockUpgrade(const Upgrade& upgrade) {
  // The action rebuilds the list the upgrade lives in: run a copy.
  std::function<void()> action = upgrade.upgradeAction;
  // After this call the upgrade parameter may refer to a destroyed row, so nothing below may read
  // it.
  if (action) action();
  // CanAfford reads the frame's counts, and without this refresh the rows would still be judged by
  // the balance before the trade.
  frame.RefreshCurrencyCounts(TheProfile());
}

bool UpgradeStoreGUI::CanAfford(const Upgrade& u) const {
  int count = u.currencyType == 1 ? frame.blockCount : frame.silverCoinCount;
  return count >= u.cost;
}

void UpgradeStoreGUI::Start() {
  styleCache.emplace(skin ? *skin : Gui::CurrentSkin());
  touchScroller.arrowKeysScroll = false;  // the arrows move the focus; the list follows it
  upgrades = BuildUpgradeList();
  engine::AudioListener::SetVolume(TheProfile().isMuted() ? 0.0f : 1.0f);
  frame.RefreshCurrencyCounts(TheProfile());
}

void UpgradeStoreGUI::Update() {
  navigation.Update();
  if (engine::Input::GetKeyDown(engine::Key::Escape)) MenuFrame::LoadScene("Title");
  touchScroller.Update();
}

void UpgradeStoreGUI::DrawRow(Rect r, const Upgrade& u, int index) {
  const StyleCache& st = *styleCache;
  const float x = r.x, y = r.y, h = r.height;
  // This panel is not among the cached styles, so it is looked up by name in the current skin.
  Gui::Label(r, "", Gui::CurrentSkin().GetStyle("StoreItemPanel"));
  // The layout scales with the row height: at 140 the icon is 112 units square, set in by 14.
  if (u.icon) Gui::DrawTexture(Rect(x + 0.1f * h, y + 0.1f * h, 0.8f * h, 0.8f * h), u.icon);
  if (u.currentInventory > 0)
    QFGUIUtility::ShadowLabel(Rect(x + 0.1f * h, y + 0.78f * h, 0.8f * h, 0.15f * h), "Owned: " + std::to_string(u.currentInventory),
                              st.LabelVerySmallCenter);
  QFGUIUtility::ShadowLabel(Rect(x + h, y + 0.05f * h, 350, 0.4f * h), u.name, st.LabelMediumLeft);
  QFGUIUtility::ShadowLabel(Rect(x + h, y + 0.5f * h, 400, 0.35f * h), u.description, st.DescriptionLeft);
  const bool affordable = CanAfford(u);
  engine::GuiContent price(u.priceText, u.currencyType == 1 ? frame.blockIcon : frame.silverCoin);
  QFGUIUtility::ShadowLabel(Rect(x + 560, y + 0.1f * h, 250, 0.8f * h), price,
                            affordable ? st.LabelMediumCenter : st.LabelMediumCenterError);
  // The button is not even created for a row that is too dear. A press while the list is still
  // moving is ignored, so ending a scroll over "Buy" does not purchase. The row index is kept for
  // later because buying here would replace the list during the drawing loop.
  if (affordable && Gui::Button(Rect(x + 830, y + (h - 80) / 2, 150, 80), "Buy", st.ButtonBuy) && CanAfford(u) &&
      touchScroller.IsStopped())
    pending_ = index;
}

void UpgradeStoreGUI::OnGUI() {
  MenuCanvas::Begin(skin, 100);
  const StyleCache& st = *styleCache;
  QFGUIUtility::ShadowLabel(Rect(-500, -380, 1000, 80), "Items for Sale", st.LabelLarge);
  Gui::Label(Rect(-510, -300, 1020, 670), "", st.StoreListPanel);

  const Rect view(-500, -290, 1000, kViewHeight);
  // The content is never shorter than the view: 3 rows need 420 units but get 650, while 10 rows
  // get 1400.
  const float contentHeight = std::max(kViewHeight, static_cast<float>(upgrades.size()) * itemHeight);
  Gui::BeginGroup(view);
  touchScroller.scrollPos = Gui::BeginScrollView(Rect(0, 0, 1000, kViewHeight), touchScroller.scrollPos,
                                                 Rect(0, 0, 1000, contentHeight));
  // The button sits (140 - 80) / 2 = 30 units below its row's top, so a focus at y 310 means the
  // row starting at 280.
  Rect focus;
  // A focused "Buy" (the rows' only control, at x 830) keeps its row in view.
  if (Gui::navigationVisible() && Gui::FocusedRect(focus) && focus.x > 820 && focus.xMax() < 990)
    touchScroller.FollowFocus(focus.y - (itemHeight - 80) / 2, itemHeight, kViewHeight);
  pending_ = -1;
  for (int i = 0; i < static_cast<int>(upgrades.size()); ++i) {
    float top = itemHeight * static_cast<float>(i);
    float rel = top - touchScroller.scrollPos.y;
    // Rows wholly above the view are skipped. The lower limit is the view's 650 plus one row of
    // 140, so the next row below the edge is still drawn and its button exists for the focus to
    // reach.
    if (rel > -itemHeight && rel < 790) DrawRow(Rect(0, top, 1000, itemHeight), upgrades[static_cast<size_t>(i)], i);
  }
  Gui::EndScrollView();
  Gui::EndGroup();
  // By now the loop and both GUI groups are closed, so the purchase can safely replace the list.
  if (pending_ >= 0 && pending_ < static_cast<int>(upgrades.size())) {
    frame.PlaySelect();
    UnlockUpgrade(upgrades[static_cast<size_t>(pending_)]);
  }

  const int ball = std::clamp(TheProfile().difficultyLevel(), 0, static_cast<int>(ballIcons.size()) - 1);
  if (!ballIcons.empty()) Gui::DrawTexture(Rect(270, -400, 40, 40), ballIcons[static_cast<size_t>(ball)]);
  frame.Draw(st, MenuTab::Store, true);
}
