/*
 * Checks the text conversions used for stored settings and the load and save cycle of
 * OptionsSettings. The conversion tests call textToDouble, textToInteger, textToBoolean and
 * doubleToText directly with an explicit separator. The fixture then builds OptionsSettings over a
 * FakeSettingsStore, the globals of a RecorderRig and its error reporter, using ',' as the
 * separator. A load fills ComPortNumber, LogOn and DataFileSizeHours. If anything fails, the load
 * shows one message box and resets all three to 1, true and 24. A save writes the three keys in
 * order, and writes nothing after a load that failed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/ErrorCodes.h"
#include "core/settings/OptionsSettings.h"
#include "common/RuntimeErrors.h"
#include "core/SettingText.h"
#include "fakes/FakeSettingsStore.h"
#include "fakes/RecorderRig.h"
#include "../../support/GermanLocale.h"
#include "common/RuntimeError.h"

namespace tavrin::test {
namespace {

namespace err = pelomar::core::err;

// Runs the conversion and returns the number of any pelomar::RuntimeError it throws, or 0 when it
// returns normally; any other exception escapes and fails the test.
int32_t conversionError(const std::function<void()>& convert) {
    try {
        convert();
    } catch (const pelomar::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

TEST(SettingText, NumbersConvertWithTheUsersSeparator) {
    struct Case {
        const char* text;
        char separator;
        double value;
        int32_t error;
    };
    // Each row is the text, the separator, the expected value and the expected error; the value is
    // checked only when the error is 0. The wrong separator ("1,5" with '.') is a type mismatch.
    // "1e999" overflows, while "1e-999" underflows quietly to 0.
    const Case cases[] = {
        {"24", '.', 24.0, 0},       {" 1.5 ", '.', 1.5, 0},   {"1,5", ',', 1.5, 0},
        {"-2.5E-3", '.', -0.0025, 0}, {"+7", '.', 7.0, 0},    {".5", '.', 0.5, 0},
        {"1,5", '.', 0, err::kTypeMismatch},                  {"1.5", ',', 0, err::kTypeMismatch},
        {"", '.', 0, err::kTypeMismatch},                     {"abc", '.', 0, err::kTypeMismatch},
        {"inf", '.', 0, err::kTypeMismatch},                  {"0x10", '.', 0, err::kTypeMismatch},
        {"1e", '.', 0, err::kTypeMismatch},                   {"1e999", '.', 0, err::kOverflow},
        {"1e-999", '.', 0.0, 0},
    };
    for (const Case& c : cases) {
        double value = -1;
        EXPECT_EQ(conversionError([&] { value = textToDouble(c.text, c.separator); }), c.error) << c.text;
        if (c.error == 0) {
            // An exact comparison, so "-2.5E-3" must yield the same double as the literal -0.0025.
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(SettingText, IntegersRoundHalfToEvenAndOverflowAtTheIntegerRange) {
    struct Case {
        const char* text;
        int16_t value;
        int32_t error;
    };
    // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. 32768 is one past the
    // int16_t maximum and overflows, while -32768 still fits.
    const Case cases[] = {{"3", 3, 0},        {"2.5", 2, 0},       {"3.5", 4, 0},
                          {"32767", 32767, 0}, {"32768", 0, err::kOverflow}, {"-32768", -32768, 0},
                          {"COM3", 0, err::kTypeMismatch}};
    for (const Case& c : cases) {
        int16_t value = -1;
        EXPECT_EQ(conversionError([&] { value = textToInteger(c.text, '.'); }), c.error) << c.text;
        if (c.error == 0) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

// Words are accepted in any case. A number is false only when it is zero, so -1 and 0.5 are both
// true. Other words such as "Yes" are a type mismatch.
TEST(SettingText, BooleansAreWordsInAnyCaseOrNumbers) {
    EXPECT_TRUE(textToBoolean("True", '.'));
    EXPECT_TRUE(textToBoolean("TRUE", '.'));
    EXPECT_FALSE(textToBoolean("false", '.'));
    EXPECT_FALSE(textToBoolean("0", '.'));
    EXPECT_TRUE(textToBoolean("-1", '.'));
    EXPECT_TRUE(textToBoolean("0.5", '.'));
    EXPECT_EQ(conversionError([] { (void)textToBoolean("Yes", '.'); }), err::kTypeMismatch);
}

TEST(SettingText, DoublesAreWrittenShortWithTheUsersSeparator) {
    EXPECT_EQ(doubleToText(24.0, '.'), "24");
    EXPECT_EQ(doubleToText(1.5, ','), "1,5");
    EXPECT_EQ(doubleToText(0.1, '.'), "0.1");
    // Small values switch to exponent form with a two-digit exponent, and 1/3 shows that at most
    // 15 significant digits are written.
    EXPECT_EQ(doubleToText(1e-5, '.'), "1E-05");
    EXPECT_EQ(doubleToText(1.0 / 3.0, '.'), "0.333333333333333");
    // Writing and reading back with the same ',' separator gives exactly 12.25.
    EXPECT_EQ(textToDouble(doubleToText(12.25, ','), ','), 12.25);
}

class OptionsSettingsTest : public ::testing::Test {
protected:
    void set(const char* key, const char* value) { store.SaveSetting("Options", key, value); }
    std::string get(const char* key) { return store.GetSetting("Options", key, "<none>"); }

    RecorderRig rig;
    FakeSettingsStore store;
    // Members are built in declaration order, so rig and store exist before options keeps
    // references to them.
    OptionsSettings options{store, rig.globals(), rig.rec->errors, ','};
};

TEST_F(OptionsSettingsTest, EmptyStoreGivesTheDefaultsSilently) {
    options.LoadSettings();
    EXPECT_EQ(rig.globals().ComPortNumber, 1);
    EXPECT_TRUE(rig.globals().LogOn);
    EXPECT_EQ(rig.globals().DataFileSizeHours, 24.0);
    EXPECT_TRUE(rig.ui.boxes.empty());
    // The writes counter proves that a load with nothing stored does not fill the store with
    // defaults.
    EXPECT_EQ(store.writes, 0) << "loading writes nothing";
}

// A key stored as "comportnumber" is still found, and "1,5" reads as 1.5 under the fixture's ','
// separator.
TEST_F(OptionsSettingsTest, StoredValuesAreRead) {
    set("comportnumber", "3");
    set("DataLogging", "False");
    set("DataFileSizeHours", "1,5");
    options.LoadSettings();
    EXPECT_EQ(rig.globals().ComPortNumber, 3);
    EXPECT_FALSE(rig.globals().LogOn);
    EXPECT_EQ(rig.globals().DataFileSizeHours, 1.5);
}

// The settings text follows the user's separator, never the C library's
// locale: a German process locale with a "." separator keeps "1.5".
TEST_F(OptionsSettingsTest, RoundTripIsTheSameUnderAGermanLocale) {
    GermanLocale german;
    if (!german.active()) GTEST_SKIP() << "no German locale on this machine (scripts/setup makes one)";
    // Each separator gets a fresh rig, store and options, so nothing carries over from the other
    // pass.
    for (const char separator : {'.', ','}) {
        RecorderRig r;
        FakeSettingsStore s;
        OptionsSettings o{s, r.globals(), r.rec->errors, separator};
        r.globals().ComPortNumber = 4;
        r.globals().LogOn = false;
        r.globals().DataFileSizeHours = 1.5;
        o.SaveSettings();
        EXPECT_EQ(s.GetSetting("Options", "DataFileSizeHours", ""), std::string("1") + separator + "5");
        // DataFileSizeHours is reset to 24 before the load, so reading 1.5 proves the value came
        // from the store.
        r.globals().DataFileSizeHours = 24;
        o.LoadSettings();
        EXPECT_EQ(r.globals().ComPortNumber, 4);
        EXPECT_FALSE(r.globals().LogOn);
        EXPECT_EQ(r.globals().DataFileSizeHours, 1.5) << separator;
        EXPECT_TRUE(r.ui.boxes.empty());
    }
}

TEST_F(OptionsSettingsTest, AnUnconvertibleValueIsReportedAndAllThreeTakeTheirDefaults) {
    set("ComPortNumber", "7");
    set("DataLogging", "maybe");
    set("DataFileSizeHours", "2");
    // The preset 99 shows that the failed load actually assigns the default 24, rather than
    // leaving the old value in place.
    rig.globals().DataFileSizeHours = 99;
    options.LoadSettings();
    // ComPortNumber 7 was read successfully before DataLogging failed, yet it is still reset.
    EXPECT_EQ(rig.globals().ComPortNumber, 1) << "the port already read is reset too";
    EXPECT_TRUE(rig.globals().LogOn);
    EXPECT_EQ(rig.globals().DataFileSizeHours, 24.0);
    ASSERT_EQ(rig.ui.boxes.size(), 1u);
    EXPECT_EQ(rig.ui.boxes[0].text,
              "Cannot load configuration file.\r" + pelomar::core::errorText(err::kTypeMismatch) +
                  "\rUsing default values.");
    EXPECT_EQ(rig.ui.boxes[0].title, "ERROR!");
}

// Hours the backup cannot use would make it keep a few calls only (or count
// past 32 bits): reported like a value that does not convert.
TEST_F(OptionsSettingsTest, HoursPerGenerationTheBackupCannotUseAreReported) {
    // The backup runs one call per 20 s interval. 596 hours is 107 280 calls of 20 000 ms, which
    // is 2 145 600 000 ms and fits under 2^31. 597 hours goes past 2^31 and is rejected. "1e999"
    // already fails in conversion, so its error is kOverflow.
    struct Case {
        const char* text;
        int32_t error;  // 0: taken as stored
    } cases[] = {
        {"0", err::kInvalidProcedureCall},      {"-24", err::kInvalidProcedureCall},
        {"0,005", err::kInvalidProcedureCall},  // 18 s: shorter than one 20 s interval
        {"0,00555555555555556", 0},             // one interval
        {"596", 0},
        {"597", err::kInvalidProcedureCall},    // 107 460 calls of 20 000 ms: past 2^31 ms
        {"1e300", err::kInvalidProcedureCall},
        {"1e999", err::kOverflow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RecorderRig r;
        FakeSettingsStore s;
        OptionsSettings o{s, r.globals(), r.rec->errors, ','};
        s.SaveSetting("Options", "ComPortNumber", "4");
        s.SaveSetting("Options", "DataFileSizeHours", c.text);
        o.LoadSettings();
        if (c.error == 0) {
            EXPECT_TRUE(r.ui.boxes.empty());
            EXPECT_EQ(r.globals().ComPortNumber, 4);
            // The expected value comes from the same conversion, so the stored hours are kept
            // exactly as read.
            EXPECT_EQ(r.globals().DataFileSizeHours, textToDouble(c.text, ','));
            continue;
        }
        EXPECT_EQ(r.globals().ComPortNumber, 1);
        EXPECT_EQ(r.globals().DataFileSizeHours, 24.0);
        ASSERT_EQ(r.ui.boxes.size(), 1u);
        EXPECT_EQ(r.ui.boxes[0].text, "Cannot load configuration file.\r" + pelomar::core::errorText(c.error) +
                                          "\rUsing default values.");
    }
}

TEST_F(OptionsSettingsTest, AfterALoadThatFailedTheExitWritesNothing) {
    set("DataFileSizeHours", "lots");
    const int before = store.writes;
    options.LoadSettings();
    rig.globals().LogOn = false;
    options.SaveSettings();
    // The failed load leaves defaults in the globals. Saving them would overwrite the user's
    // unreadable text, so the save is skipped.
    EXPECT_EQ(store.writes, before) << "the defaults in use never replace the user's values";
    EXPECT_EQ(get("DataFileSizeHours"), "lots");

    set("DataFileSizeHours", "12");  // mended by hand; the next start reads it and its exit saves
    options.LoadSettings();
    options.SaveSettings();
    // Once a load succeeds, saving works again and writes LogOn, which is true after the load, as
    // "True".
    EXPECT_EQ(get("DataLogging"), "True");
    EXPECT_EQ(get("DataFileSizeHours"), "12");
}

TEST_F(OptionsSettingsTest, AnUnreadableStoreIsReportedLikeABadValue) {
    // Every read now throws kPermissionDenied, and the box text must include that error's text.
    store.failReads = err::kPermissionDenied;
    options.LoadSettings();
    ASSERT_EQ(rig.ui.boxes.size(), 1u);
    EXPECT_NE(rig.ui.boxes[0].text.find(pelomar::core::errorText(err::kPermissionDenied)), std::string::npos);
    EXPECT_EQ(rig.globals().ComPortNumber, 1);
}

TEST_F(OptionsSettingsTest, SavedTextsAreExactAndInOrder) {
    rig.globals().ComPortNumber = 10;
    rig.globals().LogOn = false;
    rig.globals().DataFileSizeHours = 0.5;
    options.SaveSettings();
    // Keys come back in the order written. Booleans are saved as "True" or "False", and 0.5 uses
    // the ',' separator.
    const SettingsStore::Pairs expected{
        {"ComPortNumber", "10"}, {"DataLogging", "False"}, {"DataFileSizeHours", "0,5"}};
    EXPECT_EQ(store.GetAllSettings("Options"), expected);

    rig.globals().LogOn = true;
    options.SaveSettings();
    // A second save overwrites the existing key instead of adding a new one.
    EXPECT_EQ(get("DataLogging"), "True");
}

TEST_F(OptionsSettingsTest, AFailingSaveRaisesForTheCallerToIgnore) {
    store.failWrites = err::kPermissionDenied;
    // A write failure propagates to the caller as a RuntimeError, and no message box is shown.
    EXPECT_THROW(options.SaveSettings(), pelomar::RuntimeError);
}

}  // namespace
}  // namespace tavrin::test
