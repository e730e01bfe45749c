/*
 * Lays out a fixed list of credits once and moves it up the canvas by a growing scroll distance.
 * Start builds the styles and then the entries that use them; Update advances the distance and
 * decides when to leave; OnGUI works out the position of the entries afresh from that distance.
 * The entry heights, the gap and the end distance depend on one another, so changing the list
 * means checking kEndY.
 */
#include "screens/CreditsGUI.h"

#include "engine/Gui.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "screens/MenuCanvas.h"
#include "screens/MenuFrame.h"
#include "screens/QFGUIUtility.h"

using engine::Gui;
using engine::Rect;

// The order here is the order on screen. Heights are layout space in canvas units, and OnGUI adds
// kGap after each entry.
std::vector<Credit> CreditsGUI::BuildCredits(const StyleCache& st) {
  std::vector<Credit> c;
  // Leaving out the credit style is what marks a one-column entry: OnGUI then gives the head the
  // full width. The entry takes its own copy of the style.
  auto line = [&c](const engine::GuiStyle& style, const char* text, float height) {
    c.emplace_back(style, text, std::nullopt, "", height);
  };
  // Having a credit style makes OnGUI draw two columns, the head on the left and the credit on the
  // right.
  auto role = [&c, &st](const char* head, const char* credit, float height) {
    c.emplace_back(st.creditHead1, head, st.creditDetail1, credit, height);
  };
  // A dedication.
  line(st.LabelSmallCenter, "For everyone who ever kept a ball in play", 50);
  line(st.LabelSmallCenter, "a moment longer than seemed possible,", 50);
  line(st.LabelSmallCenter, "for the players of the old block-breaking cabinets,", 50);
  line(st.LabelSmallCenter, "and for the dreamers who look past the Sun", 50);
  line(st.LabelSmallCenter, "toward the cold, far bodies of the Kuiper Belt.", 50);
  line(st.LabelSmallCenter, "May every rack you face fall clean.", 50);
  line(st.LabelSmallCenter, "", 150);
  line(st.LabelSmallCenter, "Quillfen presents", 50);
  line(st.LabelSmallCenter, "Vestral Block", 300);
  // Who did what.
  role("Game Design", "The Vestral Block team", 100);
  role("Programming", "The Vestral Block team", 100);
  role("", "", 50);
  role("Levels", "108 racks across thirteen bodies", 100);
  role("Art", "Drawn in code by the game itself", 100);
  role("Music", "Composed in code, played by our synthesiser", 100);
  role("Sound", "Synthesised while you play", 100);
  role("", "", 50);
  role("Engine", "Our own small engine on SDL2", 100);
  role("Testing", "Many patient players and a tireless bot", 100);
  // The songs, all made by the game's own code.
  line(st.Title, "Music", 240);
  // The line breaks are inside one entry, so the whole block scrolls and is skipped as a unit, and
  // its 250 units must hold all four lines.
  line(st.LabelSmallCenter,
       "\"Mercury Drift\"\nA bright C major tune at 112 beats per minute\nComposed and synthesised in code for Vestral Block\n"
       "Part of the game, under the game's own rights",
       250);
  line(st.LabelSmallCenter,
       "\"Quiet Orbit\"\nA dreamy A minor tune at 92 beats per minute\nComposed and synthesised in code for Vestral Block\n"
       "Part of the game, under the game's own rights",
       250);
  line(st.LabelSmallCenter,
       "\"Blokkian Onslaught\" (the boss fights)\nA driving minor-key loop of drums, brass and siren\n"
       "Composed and synthesised in code for Vestral Block\nPart of the game, under the game's own rights",
       250);
  line(st.LabelSmallCenter,
       "\"Homecoming\" (the ending)\nA slow, warm F major hymn of bells and strings\n"
       "Composed and synthesised in code for Vestral Block\nPart of the game, under the game's own rights",
       250);
  line(st.LabelSmallCenter,
       "Every note is rendered by the game while it runs\nfrom sine waves, harmonics and noise:\n"
       "no recordings, no sample libraries\nNothing was downloaded",
       250);
  line(st.Title, "Sound Effects", 240);
  line(st.LabelSmallCenter, "Every sound effect is made by the game's own code while it runs:", 30);
  line(st.LabelSmallCenter, "blocks, balls, lasers, aliens, bosses and fireworks from tones and noise.", 30);
  line(st.LabelSmallCenter, "No recordings or sample packs are used.", 30);
  line(st.LabelSmallCenter, "Sound and pictures reach you through SDL2 (zlib licence).", 50);
  line(st.LabelSmallCenter, "Type: Play and Bebas Neue (SIL Open Font Licence), DejaVu Sans (free licence).", 30);
  line(st.LabelSmallCenter, "", 50);
  line(st.Title, "Special Thanks To", 240);
  line(st.LabelLargeCenter, "Everyone who tested the game", 150);
  line(st.LabelSmallCenter, "for every bug found and every level played again,", 30);
  line(st.LabelSmallCenter, "and for every idea that made it in.", 30);
  line(st.LabelLargeCenter, "Our families and friends", 150);
  line(st.LabelLargeCenter, "and YOU!", 150);
  line(st.LabelSmallCenter, "Vestral Block (c) Quillfen.", 50);
  line(st.LabelSmallCenter, "All rights reserved.", 30);
  line(st.Title, "Thank You", 200);
  line(st.Title, "For Playing!", 70);
  // The 42 heights add up to 4750 and the 41 gaps between them to 820. Starting at 800, the last
  // entry's bottom is at 6370 - currentY, which is -510 when the scroll reaches kEndY (6880).
  // Adding an entry of height 50 would call for 70 more.
  return c;
}

// The styles must exist before the list is built, since BuildCredits reads them.
void CreditsGUI::Start() {
  styleCache.emplace(skin ? *skin : Gui::CurrentSkin());
  credits = BuildCredits(*styleCache);
}

// The flag keeps Update from asking for the title again in later frames, as currentY stays past
// kEndY once it gets there.
void CreditsGUI::Exit() {
  MenuFrame::LoadScene("Title");
  exiting = true;
}

void CreditsGUI::Update() {
  // The distance grows with time, not frames: at a speed of 40 the list takes 172 seconds.
  currentY += engine::Time::deltaTime() * speed;
  if (currentY > kEndY && !exiting) Exit();
  if (engine::Input::GetKeyDown(engine::Key::Escape)) Exit();
}

void CreditsGUI::OnGUI() {
  MenuCanvas::Begin(skin, 0);
  // The first entry's top. It starts at 800, below the drawn range, and comes into it once
  // currentY passes 280.
  float y = 800 - currentY;
  for (const Credit& c : credits) {
    // Entries wholly off the canvas draw nothing anyway; skipping them saves the text work.
    if (y + c.height > -520 && y < 520) {
      if (c.creditStyle) {
        // The two columns meet at x = 0 and together span the same 1130 units as a one-column
        // entry.
        QFGUIUtility::ShadowLabel(Rect(-565, y, 565, c.height), c.head, c.headStyle);
        QFGUIUtility::ShadowLabel(Rect(0, y, 565, c.height), c.credit, *c.creditStyle);
      } else {
        QFGUIUtility::ShadowLabel(Rect(-565, y, 1130, c.height), c.head, c.headStyle);
      }
    }
    // This runs for skipped entries too; otherwise everything below them would jump up.
    y += c.height + kGap;
  }
}
