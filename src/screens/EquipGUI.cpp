/*
 * Shows the balls and unworn artifacts the player owns beside the slots of the paddle, and moves
 * items between the two. The profile is the source of truth; the inventory is a list derived from
 * it that must be rebuilt after a change. OnGUI records a pressed button as a pending action and
 * runs it after both lists are drawn. That action updates the profile, starts the icon's flight
 * and rebuilds the list. Start must run first, as it fills the style cache and the list.
 */
#include "screens/EquipGUI.h"

#include <algorithm>

#include "catalogue/BallNames.h"
#include "catalogue/ItemType.h"
#include "engine/AudioListener.h"
#include "engine/Gui.h"
#include "engine/Input.h"
#include "persistence/Profile.h"
#include "pieces/ArtifactWearer.h"
#include "play/ObjectUtility.h"
#include "screens/MenuCanvas.h"
#include "screens/QFGUIUtility.h"

using engine::Gui;
using engine::Rect;
using engine::Vec2;

namespace {
constexpr float kViewHeight = 650;
constexpr int kMaxSlots = 5;
}  // namespace

Profile& EquipGUI::TheProfile() const { return profile ? *profile : Profile::Current(); }

// An extra slot count of 0 gives 2 slots, 1 gives 3, and 3 or more gives 5. Slot indexes run from
// 0 to one below the result.
int EquipGUI::UsableSlots() const {
  // Two slots and one per extra slot bought, at most five (a hand-edited count stays in range).
  return std::clamp(TheProfile().GetItemCount(ItemType::ExtraSlotId), 0, kMaxSlots - 2) + 2;
}

// The name index is clamped to the 12 levels, while a level beyond the loaded icons simply gets no
// icon.
EquipGUI::InventoryItem EquipGUI::BuildBallInventoryItem(int n) {
  InventoryItem it;
  it.itemTypeId = ItemType::DifficultyId;
  it.ballLevel = n;
  it.name = BallNames::All[static_cast<size_t>(std::clamp(n, 0, 11))];
  it.description = ItemType::Get(ItemType::DifficultyId).GetDescription(n).value_or("");
  it.quantity = 1;
  it.quantityText = "x1";
  if (n >= 0 && n < static_cast<int>(ballIcons.size())) it.icon = ballIcons[static_cast<size_t>(n)];
  // The action captures its own copy of the icon, because running it replaces the inventory and
  // with it this row.
  auto icon = it.icon;
  it.equipAction = [this, n, icon](Vec2 from) { SetDifficulty(n, icon, from); };
  it.canEquip = [this, n] { return CanSetDifficulty(n); };
  return it;
}

// The count is the number not worn, and it also selects the description and the icon.
EquipGUI::InventoryItem EquipGUI::BuildInventoryItem(const ItemType& type, int count) {
  InventoryItem it;
  it.itemTypeId = type.id;
  it.name = type.name;
  it.description = type.GetDescription(count).value_or("");
  it.quantity = count;
  it.quantityText = "x" + std::to_string(count);
  it.icon = ObjectUtility::GetByName(itemIcons, type.GetIconName(count));
  const int id = type.id;
  auto icon = it.icon;
  it.equipAction = [this, id, icon](Vec2 from) { EquipItem(id, icon, from); };
  it.canEquip = [this] { return CanEquipItem(); };
  return it;
}

std::vector<EquipGUI::InventoryItem> EquipGUI::BuildInventoryList() {
  std::vector<InventoryItem> list;
  // The count is the highest level owned, and level 0 is always included: a count of 3 lists four
  // balls.
  const int balls = std::clamp(TheProfile().GetItemCount(ItemType::DifficultyId), 0, 11);
  for (int n = 0; n <= balls; ++n) list.push_back(BuildBallInventoryItem(n));
  for (const ItemType* t : ItemType::Types()) {
    if (!t->isEquippable) continue;
    // Worn copies are taken off: owning 3 with 1 worn shows "x2", and with all 3 worn the row
    // disappears.
    int available = TheProfile().GetItemCount(t->id) - GetNumArtifactsWorn(t->id);
    if (available > 0) list.push_back(BuildInventoryItem(*t, available));
  }
  // The scroll limit follows the row count, so it is renewed with every rebuild.
  touchScroller.maxY = ListTouchScroller::MaxYFor(static_cast<int>(list.size()), itemHeight, kViewHeight);
  return list;
}

int EquipGUI::GetNumArtifactsWorn(int itemId) const { return itemId == 0 ? 0 : TheProfile().GetNumArtifactsWorn(itemId); }

// Returns the lowest free slot, where item id 0 means empty, or -1 when all usable slots are
// taken.
int EquipGUI::GetOpenSlot() const {
  for (int s = 0; s < UsableSlots(); ++s)
    if (TheProfile().GetEquippedPowerup(s) == 0) return s;
  return -1;
}

bool EquipGUI::CanSetDifficulty(int n) const { return n != TheProfile().difficultyLevel(); }

void EquipGUI::Fly(const std::shared_ptr<engine::Texture>& icon, Vec2 from, Vec2 to) {
  if (IconAnimator* a = iconAnimator.Get()) a->Animate(icon, from, to);
}

// Call this after the profile has changed: the list is recomputed from what the profile says is
// worn.
void EquipGUI::Redress() {
  if (ArtifactWearer* w = artifactWearer.Get()) w->EquipArtifacts();
  inventory = BuildInventoryList();
}

void EquipGUI::EquipItem(int itemId, const std::shared_ptr<engine::Texture>& icon, Vec2 from) {
  const int slot = GetOpenSlot();
  if (slot < 0) return;  // every slot is full: nothing to do (the button is not offered then)
  TheProfile().EquipItem(slot, itemId);
  // The landing point follows the slot rows drawn in OnGUI, 100 units apart: slot 0 is at y -95
  // and slot 2 at 105.
  Fly(icon, from, {160, 100.0f * static_cast<float>(slot) - 95});
  Redress();
}

// The ball takes up no slot, so the artifact wearer isn't told; the icon flies to the current ball
// panel at (175, -295).
void EquipGUI::SetDifficulty(int n, const std::shared_ptr<engine::Texture>& icon, Vec2 from) {
  TheProfile().SetDifficultyLevel(n);
  Fly(icon, from, {175, -295});
  inventory = BuildInventoryList();
}

void EquipGUI::RemoveItem(int slot) {
  const int id = TheProfile().GetEquippedPowerup(slot);
  if (id == 0) return;
  // The same rectangle that OnGUI draws for this slot, so the icon takes off from where it was
  // shown. Slot 1 starts at y -5. Change both together.
  const Rect r(150, 100.0f * static_cast<float>(slot) - 105, 495, 100);
  Fly(ObjectUtility::GetByName(itemIcons, ItemType::Get(id).GetIconName(0)), {r.x + 0.1f * r.height, r.y}, {-630, 0});
  // The id was read before this line because writing 0 empties the slot.
  TheProfile().EquipItem(slot, 0);
  Redress();
}

void EquipGUI::Start() {
  styleCache.emplace(skin ? *skin : Gui::CurrentSkin());
  touchScroller.arrowKeysScroll = false;  // the arrows move the focus; the list follows it
  inventory = BuildInventoryList();
  engine::AudioListener::SetVolume(TheProfile().isMuted() ? 0.0f : 1.0f);
  frame.RefreshCurrencyCounts(TheProfile());
}

void EquipGUI::Update() {
  navigation.Update();
  if (engine::Input::GetKeyDown(engine::Key::Escape)) MenuFrame::LoadScene("Title");
  touchScroller.Update();
}

void EquipGUI::OnGUI() {
  MenuCanvas::Begin(skin, 100);
  const StyleCache& st = *styleCache;
  Profile& p = TheProfile();
  // Cleared on every pass, so a press belongs to the pass that saw it. A later press in the same
  // pass would replace an earlier one.
  pending_ = nullptr;

  QFGUIUtility::ShadowLabel(Rect(-640, -380, 830, 80), "Owned", st.LabelLarge);
  Gui::Label(Rect(-650, -300, 770, 670), "", st.EquipListPanel);
  const float contentHeight = std::max(kViewHeight, static_cast<float>(inventory.size()) * itemHeight);
  Gui::BeginGroup(Rect(-640, -290, 750, kViewHeight));
  touchScroller.scrollPos = Gui::BeginScrollView(Rect(0, 0, 750, kViewHeight), touchScroller.scrollPos,
                                                 Rect(0, 0, 750, contentHeight));
  // The button sits (itemHeight - 80) / 2 below its row's top, so taking that off the focused y
  // gives the row's top, which is what the scroller has to keep in view.
  Rect focus;
  // A focused "Equip" (the rows' only control, at x 580) keeps its row in view.
  if (Gui::navigationVisible() && Gui::FocusedRect(focus) && focus.x > 570 && focus.xMax() < 740)
    touchScroller.FollowFocus(focus.y - (itemHeight - 80) / 2, itemHeight, kViewHeight);
  for (int i = 0; i < static_cast<int>(inventory.size()); ++i) {
    const float top = itemHeight * static_cast<float>(i);
    const float rel = top - touchScroller.scrollPos.y;
    if (!(rel > -itemHeight && rel < 790)) continue;
    const InventoryItem& it = inventory[static_cast<size_t>(i)];
    const float x = 0, y = top, h = itemHeight;
    Gui::Label(Rect(x, y, 750, h), "", st.EquipItemPanel);
    const Rect iconRect(x + 0.1f * h, y + 0.1f * h, 0.8f * h, 0.8f * h);
    if (it.icon) Gui::DrawTexture(iconRect, it.icon);
    QFGUIUtility::ShadowLabel(Rect(x + h, y + 0.05f * h, 350, 0.4f * h), it.name, st.LabelMediumLeft);
    QFGUIUtility::ShadowLabel(Rect(x + h, y + 0.5f * h, 350, 0.35f * h), it.description, st.DescriptionLeft);
    QFGUIUtility::ShadowLabel(Rect(x + h + 350, y + 0.1f * h, 100, 0.8f * h), it.quantityText, st.LabelMediumCenter);
    // The order matters: the button is drawn before the scroller is asked, so it stays visible
    // while the list moves, but a press then does nothing. Rows that can't be equipped get no
    // button at all.
    if (it.canEquip && it.canEquip() &&
        Gui::Button(Rect(x + h + 440, y + (h - 80) / 2, 150, 80), "Equip", st.ButtonBuy) && touchScroller.IsStopped()) {
      // Converts from list to canvas coordinates by taking off the scroll and the list's offset.
      // With an itemHeight of 140, row 3 has its icon at y 434, and a scroll of 300 gives -166.
      const Vec2 from{iconRect.x - 650, iconRect.y - touchScroller.scrollPos.y - 300};
      auto action = it.equipAction;
      // Running the action here would replace the inventory while this loop still holds a
      // reference into it. The action is copied for the same reason.
      pending_ = [action, from] { action(from); };
    }
  }
  Gui::EndScrollView();
  Gui::EndGroup();

  QFGUIUtility::ShadowLabel(Rect(150, -380, 520, 80), "Equipped", st.LabelLarge);
  for (int s = 0; s < UsableSlots(); ++s) {
    const Rect r(150, 100.0f * static_cast<float>(s) - 105, 495, 100);
    const float x = r.x, y = r.y, h = r.height;
    Gui::Label(r, "", st.EquippedItemPanel);
    const int id = p.GetEquippedPowerup(s);
    // Ids outside the catalogue are shown as an empty slot, which keeps them from reaching
    // ItemType::Get.
    if (id <= 0 || id >= ItemType::Count) {
      QFGUIUtility::ShadowLabel(Rect(x + 1.2f * h, y + 0.3f * h, 200, 0.4f * h), "(Nothing)", st.LabelSmall);
      continue;
    }
    const ItemType& t = ItemType::Get(id);
    if (auto icon = ObjectUtility::GetByName(itemIcons, t.GetIconName(0))) Gui::DrawTexture(Rect(x + 0.1f * h, y, h, h), icon);
    QFGUIUtility::ShadowLabel(Rect(x + 1.2f * h, y + 0.3f * h, 200, 0.4f * h), t.name, st.LabelSmall);
    // The slot number is captured by value, since the loop has moved on by the time the action
    // runs.
    if (Gui::Button(Rect(x + 300, y + (h - 80) / 2, 190, 80), "Remove", st.ButtonMisc)) pending_ = [this, s] { RemoveItem(s); };
  }
  // The hint is shown until the first extra slot is owned.
  if (p.GetItemCount(ItemType::ExtraSlotId) <= 0)
    Gui::Label(Rect(210, 140, 350, 160), "Equip purchased upgrades to your paddle in order to use them while playing.",
               st.DescriptionCenter);

  Gui::Label(Rect(170, -300, 460, 80), "", st.CurrentBallPanel);
  // Clamped because it indexes the names and icons; a stored level of 15 shows as ball 11.
  const int ball = std::clamp(p.difficultyLevel(), 0, 11);
  if (ball < static_cast<int>(ballIcons.size())) Gui::DrawTexture(Rect(175, -295, 70, 70), ballIcons[static_cast<size_t>(ball)]);
  QFGUIUtility::ShadowLabel(Rect(255, -300, 400, 80), BallNames::All[static_cast<size_t>(ball)], st.LabelMediumLeft);

  if (pending_) {
    frame.PlaySelect();
    // The action is moved out and the member cleared first, so nothing is left pending while it
    // runs.
    auto run = std::move(pending_);
    pending_ = nullptr;
    run();
  }
  frame.Draw(st, MenuTab::Equip);
}
