/*
 * Loads game tables and language texts from generated JSON files and checks lookups, step
 * callbacks, error reports and localisation. The fixture first writes a valid file for each table,
 * so a test replaces only the one it is about. Loading needs frames to pass, so results are read
 * after ticks.
 */
#include "framework/core/adr_res_manager.h"
#include "framework/core/config_data.h"
#include "framework/core/localize_utils.h"
#include "framework_test.h"

namespace Kestrune {
namespace {

using GameConfig::ConfigData;
using LocalizeUtils::GetLocalizeText;
using LocalizeUtils::Language;
using testing::AllOf;
using testing::HasSubstr;

struct ConfigTest : FrameworkTest {
    ConfigTest() {
        for (const char* table : {"Level2", "Level3", "Level4", "Level", "Pack", "Shop", "DailySigin"}) {
            PutTable(fmt::format("Game_{}", table), "");
        }
        for (const char* language : {"En", "Jp", "Kr", "Tw", "Zh"}) {
            PutTable(fmt::format("Localization_Text_{}", language),
                     fmt::format(R"({{"id": 12, "text": "{}"}})", language));
        }
    }

    // The file keeps the table's name, while the array inside uses its lower-case form: Game_Shop
    // gives config/Game_ShopCfg.json with the member game_shop. Putting a table again replaces it.
    void PutTable(const std::string& name, const std::string& rows) {
        std::string member = name;
        // tolower is undefined for negative values other than EOF, hence unsigned char.
        std::ranges::transform(member, member.begin(), [](unsigned char each) { return std::tolower(each); });
        files.Put("config/" + name + "Cfg.json", fmt::format(R"({{"{}": [{}]}})", member, rows));
    }
};

TEST_F(ConfigTest, AStepRunsItsLatestActionOnceAfterItsLastTable) {
    ConfigData::Step1({&owner, Note("replaced")});
    ConfigData::Step1({&owner, Note("done")});
    EXPECT_FALSE(ConfigData::instance().game_level);
    Tick();
    EXPECT_TRUE(ConfigData::instance().game_pack);
    EXPECT_THAT(TakeTrail(), ElementsAre("done"));
    Tick(20);
    EXPECT_THAT(trail, IsEmpty());
    EXPECT_EQ(AdrRes::AdrResManager::ResCount("Assets/Adr/Config/Game_LevelCfg.json"), 0);

    // With the tables already loaded, the callback runs inside the call, without a tick.
    ConfigData::Step1({&owner, Note("at once")});
    EXPECT_THAT(trail, ElementsAre("at once"));
}

TEST_F(ConfigTest, RowsAreFoundByIdPositionAndKey) {
    PutTable("Game_Shop", R"({"id": 5, "price": 299, "unknown": 1}, {"id": 1, "title": "Coins"})");
    ConfigData::Step2({});
    Tick(2);
    auto& shop = *ConfigData::instance().game_shop;
    EXPECT_EQ(shop.GetById(5)->price, 299);
    EXPECT_EQ(shop.GetByIndex(1).title, "Coins");
    shop.MapByString("best", 1);
    shop.MapByString("best", 0);
    // The first mapping of a key stands: the second does not turn "best" into the row at position
    // 0, whose id is 5.
    EXPECT_EQ(shop.GetById("best")->id, 1);

    EXPECT_EQ(shop.GetById(8, false), nullptr);
    EXPECT_EQ(shop.GetById(9), nullptr);
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Game_ShopCfg 不存在当前 id:9"));
}

TEST_F(ConfigTest, AMissingOrMalformedTableIsNamedAndEndsTheProgram) {
    const std::vector<std::pair<const char*, const char*>> cases{
        {nullptr, "Can't find"},
        {"{", "parse error"},
        {R"({"shop": []})", "no array \"game_shop\""},
        {R"({"game_shop": [3]})", "expected a JSON object"},
        {R"({"game_shop": [{"id": 1}, {"id": 2, "price": "free"}]})", "row 2 has a bad \"price\""},
        {R"({"game_shop": [{"id": 1}, {"id": 1}]})", "id 1 repeats"},
    };
    for (const auto& [text, complaint] : cases) {
        Restart();
        // A null text stands for no file at all.
        text ? files.Put("config/Game_ShopCfg.json", text) : files.Remove("config/Game_ShopCfg.json");
        ConfigData::Step2({&owner, Note("done")});
        Tick(3);
        EXPECT_THAT(log.TakeErrors(),
                    ElementsAre(AllOf(HasSubstr("Game_ShopCfg.json"), HasSubstr(complaint))));
        const auto exit = GetRuntime().RequestedExit().value_or(Runtime::Exit{});
        EXPECT_NE(exit.status, 0);
        EXPECT_THAT(exit.message, HasSubstr("Game_ShopCfg.json"));
    }
    EXPECT_THAT(trail, IsEmpty());
}

TEST_F(ConfigTest, NumbersAreLookedUpInTheLanguageAndOtherTextsPassThrough) {
    ConfigData::Step1({});
    Tick(10);
    // The languages are reached by number, so their order matters: 0 is Tw and 4 is Zh, while 5
    // gives Tw again.
    for (int value = 0; const char* text : {"Tw", "Kr", "Jp", "En", "Zh", "Tw"}) {
        EXPECT_EQ(GetLocalizeText("12", static_cast<Language>(value++)), text);
    }
    EXPECT_EQ(GetLocalizeText("12"), "Zh");
    // Only a whole number that fits counts as an id; 99999999999 is too large for a 32-bit integer
    // and comes back as text.
    for (const char* plain : {"Play", "", "12 steps", "1.5", "99999999999"})
        EXPECT_EQ(GetLocalizeText(plain), plain);
    // A number without a row gives an empty text, not the number itself.
    EXPECT_EQ(GetLocalizeText("13", Language::EN), "");
    log.ExpectError("Localization_Text_EnCfg 不存在当前 id:13");
}

TEST(LanguageUtilTest, OnlyTheCommonIdeographsCountAsChinese) {
    for (const char* text : {"a\u4e00", "\u9fa5"}) EXPECT_TRUE(LanguageUtil::ContainsChinese(text)) << text;
    // The range ends at 9fa5. Kana lie outside it, and the last text is a three-byte character cut
    // after two bytes.
    for (const char* text : {"abc", "\u9fa6", "かな", "\xe4\xb8"})
        EXPECT_FALSE(LanguageUtil::ContainsChinese(text));
}

}  // namespace
}  // namespace Kestrune
