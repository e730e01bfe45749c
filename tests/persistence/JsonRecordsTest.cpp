/*
 * Checks the JSON text of saved games, level records and settings in both directions. Records are
 * written and compared with exact strings, then texts are read back and compared by value, by
 * array length or by float bits. Reading has three outcomes that the tests keep apart: a record,
 * no record for a text that holds no value, and an exception for a text that is broken or of the
 * wrong type. Most saved-game reads go through one helper that also fails the test when no record
 * comes back.
 */
#include "persistence/JsonRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "persistence/JsonTextDeserializer.h"
#include "persistence/JsonTextSerializer.h"
#include "persistence/SavedGameData.h"
#include "persistence/UISettings.h"

using Quillfen::Lib::Serialization::Json::JsonRecords;

namespace {

// Joins n copies with commas between them only, so the result can sit straight inside brackets:
// "0" three times gives 0,0,0, and n = 0 gives an empty string.
std::string Repeat(const std::string& item, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += (i ? "," : "") + item;
  return out;
}

// Compared as a whole string, so member order, spacing and the array lengths (5, 95 and 21) are
// all fixed here. Adding, renaming or reordering a saved member means changing this text too.
const std::string kFreshSavedGame =
    "{\"difficultyLevel\":0,\"currentLevelName\":\"1-1\",\"maxBarWidth\":0.0,\"maxBallsInPlay\":0,"
    "\"maxLaserDestruction\":0,\"maxBlockCombo\":0,\"maxBlockCount\":0,\"lifetimeBlocks\":0,"
    "\"equippedPowerup\":[0,0,0,0,0],\"levelStatusList\":[],\"achievementsEarned\":[" +
    Repeat("false", 95) + "],\"inventory\":[" + Repeat("0", 21) + "],\"messages\":[]}";

// A missing record is reported but does not stop the test: the caller goes on with a fresh record
// instead of dereferencing an empty optional.
SavedGameData ReadGame(const std::string& text) {
  auto d = JsonRecords::Read<SavedGameData>(text);
  EXPECT_TRUE(d.has_value());
  return d ? std::move(*d) : SavedGameData();
}

}  // namespace

TEST(JsonRecords, FreshRecordsHaveTheExactText) {
  EXPECT_EQ(JsonRecords::Write(SavedGameData()), kFreshSavedGame);
  EXPECT_EQ(JsonRecords::Write(UISettings()), "{\"isMuted\":false,\"tiltSensitivity\":1.0,\"controlMode\":0}");
  EXPECT_EQ(JsonRecords::Write(LevelStatus()),
            "{\"levelName\":null,\"isUnlocked\":false,\"isInRange\":false,\"highScore\":0,\"bestTime\":0.0,"
            "\"silverCoins\":0}");
}

TEST(JsonRecords, FloatsAreShortestAndKeepAFractionOrExponent) {
  struct Case {
    float value;
    const char* text;
  };
  // Includes the largest finite float, the smallest positive one and 2^24, where a fixed number of
  // digits would lose the value or write too much.
  const Case cases[] = {
      {0.0f, "0.0"},          {1.0f, "1.0"},   {-2.0f, "-2.0"},     {0.1f, "0.1"},
      {1.9f, "1.9"},          {95.5f, "95.5"}, {100.0f, "100.0"},   {0.35f, "0.35"},
      {3.4028235e38f, "3.4028235e+38"},       {1e-45f, "1e-45"},   {16777216.0f, "16777216.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(JsonRecords::FormatFloat(c.value), c.text);
  }
  // JSON has no notation for NaN or infinity, so both become null.
  EXPECT_EQ(JsonRecords::FormatFloat(std::numeric_limits<float>::quiet_NaN()), "null");
  EXPECT_EQ(JsonRecords::FormatFloat(std::numeric_limits<float>::infinity()), "null");
}

// The loop stops below 0x7F800000, the pattern of infinity, so each value is finite and positive.
// The step is no multiple of 2^23, so the fraction bits change along with the exponent.
TEST(JsonRecords, EveryFloatPatternReadsBackBitForBit) {
  // A spread of bit patterns over all exponents, through a whole record.
  for (std::uint32_t bits = 0x00000001u; bits < 0x7F800000u; bits += 0x00F1A3C7u) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    LevelStatus s;
    s.bestTime = f;
    auto back = JsonRecords::Read<LevelStatus>(JsonRecords::Write(s));
    ASSERT_TRUE(back);
    std::uint32_t got;
    // Comparing bits rather than floats demands the identical value, with no tolerance for
    // rounding.
    std::memcpy(&got, &back->bestTime, sizeof got);
    ASSERT_EQ(got, bits) << JsonRecords::Write(s);
  }
}

TEST(JsonRecords, FullRecordRoundTripsAndKeepsMessageOrder) {
  SavedGameData d;
  d.difficultyLevel = 3;
  d.currentLevelName = "2-4";
  d.maxBarWidth = 1.9f;
  d.maxBallsInPlay = 7;
  d.maxLaserDestruction = 31;
  d.maxBlockCombo = 12;
  d.maxBlockCount = 640;
  d.lifetimeBlocks = 123456;
  d.equippedPowerup = {9, 0, 12, 1, 0};
  d.levelStatusList.push_back(std::make_shared<LevelStatus>("1-1", true, true, 25000, 95.5f, 0x3FF));
  // A level without a name must survive as null, not turn into an empty string.
  d.levelStatusList.push_back(std::make_shared<LevelStatus>(std::nullopt, false, true, 0, 0.0f, 0));
  d.achievementsEarned[2] = true;
  d.inventory[19] = 2000000000;
  d.EnqueueMessage("A");
  d.EnqueueMessage("B \"quoted\" \xc3\xa9");
  d.EnqueueMessage("C");

  std::string text = JsonRecords::Write(d);
  // Quotes are escaped, while the two UTF-8 bytes of the accented letter are written as they are.
  // The closing brace in the pattern also pins messages as the last member.
  EXPECT_NE(text.find("\"messages\":[\"A\",\"B \\\"quoted\\\" \xc3\xa9\",\"C\"]}"), std::string::npos) << text;
  SavedGameData back = ReadGame(text);
  EXPECT_TRUE(back.SameValues(d));
  // Comparison and rewriting come before the dequeuing below, which empties the queue.
  EXPECT_EQ(JsonRecords::Write(back), text);
  EXPECT_EQ(back.DequeueMessage(), "A");
  EXPECT_EQ(back.DequeueMessage(), "B \"quoted\" \xc3\xa9");
  EXPECT_EQ(back.DequeueMessage(), "C");
  EXPECT_FALSE(back.HasMessages());
}

TEST(JsonRecords, MissingMembersKeepFreshValuesAndArraysKeepTheirStoredLength) {
  SavedGameData empty = ReadGame("{}");
  EXPECT_TRUE(empty.SameValues(SavedGameData()));

  // 19 stored entries stay 19 and are not padded to the fresh 21; code that indexes these arrays
  // after a read cannot count on the fresh length.
  SavedGameData shortArrays = ReadGame("{\"inventory\":[" + Repeat("1", 19) + "],\"equippedPowerup\":[4,5,6]}");
  EXPECT_EQ(shortArrays.inventory.size(), 19u);
  EXPECT_EQ(shortArrays.equippedPowerup, (std::vector<std::int32_t>{4, 5, 6}));
  EXPECT_EQ(shortArrays.achievementsEarned.size(), 95u);
  EXPECT_FALSE(shortArrays.HasMessages());

  SavedGameData longArrays = ReadGame("{\"achievementsEarned\":[" + Repeat("true", 120) + "]}");
  EXPECT_EQ(longArrays.achievementsEarned.size(), 120u);
  EXPECT_EQ(longArrays.inventory.size(), 21u);
}

TEST(JsonRecords, UnknownMembersAreIgnoredAndNullsKeepFreshValues) {
  SavedGameData d = ReadGame(
      "{\"future\":{\"x\":[1,2]},\"difficultyLevel\":null,\"currentLevelName\":null,\"equippedPowerup\":null,"
      "\"inventory\":null,\"achievementsEarned\":null,\"levelStatusList\":null,\"messages\":null,\"maxBarWidth\":null}");
  EXPECT_EQ(d.difficultyLevel, 0);
  // An explicit null differs from a missing member here: the name becomes empty instead of "1-1",
  // and the arrays below lose their fresh entries. Numbers stay at 0.
  EXPECT_FALSE(d.currentLevelName.has_value());
  EXPECT_TRUE(d.equippedPowerup.empty());
  EXPECT_TRUE(d.inventory.empty());
  EXPECT_TRUE(d.achievementsEarned.empty());
  EXPECT_TRUE(d.levelStatusList.empty());
  EXPECT_EQ(d.maxBarWidth, 0.0f);

  auto settings = JsonRecords::Read<UISettings>("{\"controlMode\":5,\"extra\":true}");
  ASSERT_TRUE(settings);
  EXPECT_EQ(static_cast<int>(settings->controlMode), 5);
  EXPECT_EQ(settings->tiltSensitivity, 1.0f);
}

TEST(JsonRecords, TextsHoldingNoValueReadAsNoRecord) {
  // Blank text and a bare null give an empty optional without throwing, so a caller can tell
  // "nothing stored" from damage.
  for (const char* text : {"", "   ", "\r\n\t ", "null", " null "}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(JsonRecords::Read<SavedGameData>(text).has_value());
    EXPECT_FALSE(JsonRecords::Read<UISettings>(text).has_value());
  }
}

TEST(JsonRecords, MalformedOrWrongTypedTextsThrow) {
  // Covers cut-off text, a second value after the first, a top level that is no object, and wrong
  // member types. 5000000000 does not fit in 32 bits. A null inside an array is refused although a
  // null in place of the whole array is accepted. The last two hold invalid UTF-8: bytes that
  // never occur in it, and a lead byte without its continuation.
  const char* bad[] = {
      "{",
      "{\"difficultyLevel\":0",
      "{} {}",
      "[1,2]",
      "42",
      "\"text\"",
      "{\"difficultyLevel\":\"3\"}",
      "{\"difficultyLevel\":1.5}",
      "{\"difficultyLevel\":5000000000}",
      "{\"maxBarWidth\":\"wide\"}",
      "{\"currentLevelName\":7}",
      "{\"inventory\":{}}",
      "{\"inventory\":[1,null]}",
      "{\"inventory\":[1,\"2\"]}",
      "{\"achievementsEarned\":[0,1]}",
      "{\"levelStatusList\":[null]}",
      "{\"levelStatusList\":[{\"highScore\":true}]}",
      "{\"messages\":[1]}",
      "{\"currentLevelName\":\"\xff\xfe\"}",
      "{\"currentLevelName\":\"\xc3\"}",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_THROW((void)JsonRecords::Read<SavedGameData>(text), std::exception);
  }
  EXPECT_THROW((void)JsonRecords::Read<UISettings>("{\"isMuted\":1}"), std::exception);
}

TEST(JsonRecords, NegativeAndHugeValuesReadAsStored) {
  // Neither sign nor length is limited on reading: 100000 negative entries and the lowest 32-bit
  // integer come back unchanged.
  std::string huge = "{\"inventory\":[" + Repeat("-5", 100000) + "],\"maxBlockCombo\":-2147483648}";
  SavedGameData d = ReadGame(huge);
  EXPECT_EQ(d.inventory.size(), 100000u);
  EXPECT_EQ(d.inventory[99999], -5);
  EXPECT_EQ(d.maxBlockCombo, std::numeric_limits<std::int32_t>::min());
}

// The serializer and deserializer templates must agree with JsonRecords, including blank text
// giving no record.
TEST(JsonRecords, TemplatesServeTheSameText) {
  Quillfen::Lib::Serialization::Json::JsonTextSerializer<SavedGameData> serializer;
  Quillfen::Lib::Serialization::Json::JsonTextDeserializer<SavedGameData> deserializer;
  EXPECT_EQ(serializer.Serialize(SavedGameData()), kFreshSavedGame);
  auto back = deserializer.Deserialize(kFreshSavedGame);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->SameValues(SavedGameData()));
  EXPECT_FALSE(deserializer.Deserialize(" ").has_value());
}
