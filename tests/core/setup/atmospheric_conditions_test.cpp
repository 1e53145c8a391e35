/*
 * Tests the atmospheric-conditions window, the run-conditions save dialog it writes into, and the
 * weather-station record it may read instead. Each test builds a Window that ties the conditions
 * to a scripted prompter and a save dialog, types texts into the entries, fires the unit and OK
 * commands, and checks the shown texts, the correction factor and what reached the save dialog.
 * Station cases put values and a reply time into a WeatherRecord and check which route a save
 * takes and what gets copied. Times are counted in days, so one second is 1/86400.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/common/scripted_prompter.h"
#include "core/setup/atmospheric_conditions.h"
#include "core/setup/run_conditions.h"
#include "core/setup/weather_record.h"

using namespace tolvane;

namespace {

// The entries' unit labels, compared against TmpL() after each unit command.
const QString DegF = QStringLiteral(u"\u00B0F");
const QString DegC = QStringLiteral(u"\u00B0C");

// Members are constructed in declaration order, so prompter and saveDialog already exist when
// conditions takes references to them; moving conditions above them would hand it unconstructed
// objects.
struct Window {
    ScriptedPrompter prompter;
    RunConditions saveDialog;
    AtmosphericConditions conditions{saveDialog, prompter, TextLocale::standard()};
};

} // namespace

TEST(AtmosphericConditions, StartsWithStandardAirAndOnePercentHumidity)
{
    Window w;
    EXPECT_EQ(w.conditions.TmpB(), QLatin1String("77.00"));
    EXPECT_EQ(w.conditions.PSIB(), QLatin1String("29.22"));
    EXPECT_EQ(w.conditions.Humdtyb(), QLatin1String("1.00"));
    EXPECT_EQ(w.conditions.TmpL(), DegF);
    EXPECT_EQ(w.conditions.PreL(), QLatin1String("in / hg"));
    // CorrectF() is CorrFactor() rounded to four decimals: 1.000378 shows as 1.0004.
    EXPECT_EQ(w.conditions.CorrectF(), QLatin1String("1.0004"));
    EXPECT_NEAR(w.conditions.CorrFactor(), 1.000378, 1e-6);
    EXPECT_TRUE(w.conditions.okEnabled());
    EXPECT_EQ(AtmosphericConditions::correctionStandards(), QStringList{QStringLiteral("SAE J1995")});
    // The save dialog starts with its own standard texts.
    EXPECT_EQ(w.saveDialog.temperature(), QLatin1String("+77.0"));
    EXPECT_EQ(w.saveDialog.pressure(), QLatin1String("29.22"));
    EXPECT_EQ(w.saveDialog.humidity(), QLatin1String("0.0"));
    EXPECT_EQ(w.saveDialog.correction(), QLatin1String("1.0000"));
    EXPECT_EQ(w.saveDialog.fileName(), QLatin1String("*.*"));
}

TEST(AtmosphericConditions, RefusedEntriesDisableOkAndKeepTheFactor)
{
    enum Entry { Temperature, Pressure, Humidity };
    struct Case {
        Entry entry;
        const char* text;
    };
    const Case cases[] = {
        {Temperature, "77x"}, {Pressure, ""},       {Humidity, "a"},      {Pressure, "0"},
        {Pressure, "0.00"},   {Temperature, "200"}, {Temperature, "-10"}, {Pressure, "-29.22"},
        {Humidity, "5000"}, // more water vapour than air: no dry air left
    };
    // A fresh Window for each case, so a refused entry cannot carry over into the next one.
    for (const Case& c : cases) {
        Window w;
        // Humidity 50 moves the factor off its starting value, which shows that a refused entry
        // keeps the last good factor and does not fall back to the standard one.
        w.conditions.setHumdtyb(QStringLiteral("50"));
        ASSERT_EQ(w.conditions.CorrectF(), QLatin1String("1.0192"));
        const QString text = QString::fromLatin1(c.text);
        if (c.entry == Temperature)
            w.conditions.setTmpB(text);
        else if (c.entry == Pressure)
            w.conditions.setPSIB(text);
        else
            w.conditions.setHumdtyb(text);
        EXPECT_FALSE(w.conditions.okEnabled()) << c.text;
        EXPECT_EQ(w.conditions.CorrectF(), QLatin1String("1.0192")) << c.text;
        EXPECT_NEAR(w.conditions.CorrFactor(), 1.019192, 1e-6) << c.text;
        // OK and the unit commands do nothing while an entry is refused.
        EXPECT_EQ(w.conditions.OkBClick(), AtmosphericConditions::OkResult::Refused);
        w.conditions.TmpCDblClick();
        w.conditions.PSIBDblClick();
        EXPECT_EQ(w.conditions.TmpL(), DegF);
        EXPECT_EQ(w.conditions.PreL(), QLatin1String("in / hg"));
        EXPECT_EQ(w.saveDialog.correction(), QLatin1String("1.0000"));
        // Refused OK never reaches the prompter, so no warning was raised.
        EXPECT_TRUE(w.prompter.asked().empty());
        // A number again brings OK back.
        if (c.entry == Temperature)
            w.conditions.setTmpB(QStringLiteral("77"));
        else if (c.entry == Pressure)
            w.conditions.setPSIB(QStringLiteral("29.22"));
        else
            w.conditions.setHumdtyb(QStringLiteral("50"));
        EXPECT_TRUE(w.conditions.okEnabled()) << c.text;
    }
}

TEST(AtmosphericConditions, UnitCommandsConvertWithHalfEvenRounding)
{
    Window w;
    // With zero humidity the factor depends only on temperature and pressure, so a lossless unit
    // round trip must give the same factor back.
    w.conditions.setHumdtyb(QStringLiteral("0"));
    const QString standard = w.conditions.CorrectF();

    w.conditions.Centigrade1Click();
    EXPECT_EQ(w.conditions.TmpL(), DegC);
    // 77 °F to °C: (77 - 32) / 1.8 = 25.0.
    EXPECT_EQ(w.conditions.TmpB(), QLatin1String("25.0"));
    EXPECT_EQ(w.conditions.CorrectF(), standard); // 25.0 °C is 77 °F
    w.conditions.Centigrade1Click();              // already °C: nothing
    EXPECT_EQ(w.conditions.TmpB(), QLatin1String("25.0"));
    w.conditions.TmpCDblClick(); // back to °F
    EXPECT_EQ(w.conditions.TmpL(), DegF);
    EXPECT_EQ(w.conditions.TmpB(), QLatin1String("77"));

    w.conditions.mb1Click();
    EXPECT_EQ(w.conditions.PreL(), QLatin1String("mb"));
    // 29.22 × 33.863 = 989.48, shown as 989; back, 989 × 0.02953 = 29.205, shown as 29.21.
    EXPECT_EQ(w.conditions.PSIB(), QLatin1String("989"));
    w.conditions.PSIBDblClick(); // back to in / hg: not restored exactly
    EXPECT_EQ(w.conditions.PreL(), QLatin1String("in / hg"));
    EXPECT_EQ(w.conditions.PSIB(), QLatin1String("29.21"));

    // Farhrenheit rounds x × 1.8 to an integer, halves to even, before adding 32.
    struct Case {
        const char* celsius;
        const char* fahrenheit;
    };
    // 2.5 × 1.8 = 4.5 rounds to 4, giving 36; 7.5 gives 13.5 to 14, so 46; -2.5 gives -4.5 to -4,
    // so 28; 30.3 gives 54.54 to 55, so 87.
    const Case cases[] = {{"2.5", "36"}, {"7.5", "46"}, {"-2.5", "28"}, {"30.3", "87"}};
    for (const Case& c : cases) {
        Window v;
        v.conditions.Centigrade1Click();
        v.conditions.setTmpB(QString::fromLatin1(c.celsius));
        v.conditions.Farhrenheit1Click();
        EXPECT_EQ(v.conditions.TmpB(), QLatin1String(c.fahrenheit)) << c.celsius;
    }
    // 29.53 inHg × 33.863 = 999.97 mb; 1000 mb × 0.02953 = 29.53 inHg.
    Window m;
    m.conditions.setPSIB(QStringLiteral("29.53"));
    m.conditions.PSIBDblClick();
    EXPECT_EQ(m.conditions.PSIB(), QLatin1String("1000"));
    // Typing a pressure while the label says mb takes it in millibars; 1013.25 × 0.02953 = 29.92
    // inHg.
    m.conditions.setPSIB(QStringLiteral("1013.25"));
    EXPECT_EQ(m.conditions.CorrectF(), QLatin1String("0.9727"));
    m.conditions.hg1Click();
    EXPECT_EQ(m.conditions.PSIB(), QLatin1String("29.92"));
}

TEST(AtmosphericConditions, OkWarnsOutsidePlausibleFactorsAndCopiesTheTextsAsShown)
{
    // At 77 °F and no humidity, 22.84 inHg gives 1.3296 and 22.83 gives 1.3303; 37.07 inHg gives
    // 0.7501 and 37.08 gives 0.7499.
    struct Case {
        const char* pressure;
        bool warns;
    };
    // Each pair sits just inside and just outside the plausible band, so the warning bound lies
    // between 1.3296 and 1.3303 at the top and between 0.7499 and 0.7501 at the bottom.
    const Case cases[] = {{"22.84", false}, {"22.83", true}, {"37.07", false}, {"37.08", true}};
    for (const Case& c : cases) {
        Window w;
        w.conditions.setHumdtyb(QStringLiteral("0"));
        w.conditions.setPSIB(QString::fromLatin1(c.pressure));
        // Queued before every click, but only consumed when a warning is asked; the asked count
        // below shows which.
        w.prompter.queueAnswer(PromptAnswer::Cancel);
        const auto result = w.conditions.OkBClick();
        EXPECT_EQ(result, c.warns ? AtmosphericConditions::OkResult::Cancelled
                                  : AtmosphericConditions::OkResult::Accepted)
            << c.pressure;
        ASSERT_EQ(w.prompter.asked().size(), c.warns ? 1u : 0u) << c.pressure;
        if (c.warns) {
            const PromptRequest& warning = w.prompter.asked().front();
            EXPECT_EQ(warning.text,
                      QStringLiteral("A correction factor of \"") + w.conditions.CorrectF() +
                          QStringLiteral("\" is probably incorrect!\nPress Ignore to use it anyways."));
            EXPECT_EQ(warning.buttons, PromptButtons::CancelIgnore);
            // Cancel leaves the save dialog at its standard texts.
            EXPECT_EQ(w.saveDialog.correction(), QLatin1String("1.0000")); // Cancel copies nothing
        } else {
            EXPECT_EQ(w.saveDialog.correction(), w.conditions.CorrectF());
        }
    }

    Window w;
    // 20 inHg pushes the factor to 1.5448, far enough out to warn, so Ignore must be answered to
    // accept it.
    w.conditions.setPSIB(QStringLiteral("20"));
    w.conditions.Centigrade1Click();
    w.prompter.queueAnswer(PromptAnswer::Ignore);
    EXPECT_EQ(w.conditions.OkBClick(), AtmosphericConditions::OkResult::Accepted);
    // Texts are copied in the units on screen without conversion: 25.0 stays Celsius, as TmpL()
    // shows °C.
    EXPECT_EQ(w.saveDialog.temperature(), QLatin1String("25.0")); // in the units shown
    EXPECT_EQ(w.saveDialog.pressure(), QLatin1String("20"));
    EXPECT_EQ(w.saveDialog.humidity(), QLatin1String("1.00"));
    EXPECT_EQ(w.saveDialog.correction(), QLatin1String("1.5448")); // four decimals
}

TEST(AtmosphericConditions, SaveTakesStationValuesOnlyInsideTheExclusiveBounds)
{
    struct Case {
        double corr, temp, baro, humid;
        bool usable;
    };
    // Each bound is refused at its edge and accepted just inside: factor 0.4 and 1.6, temperature
    // 10 and 130, pressure 22 and 34, humidity 0 and 101 are refused, while 0.41, 129.9, 33.99 and
    // 100 pass.
    const Case cases[] = {
        {0.98765, 75.84, 29.884, 45, true}, {0.4, 75, 29.9, 45, false}, {1.6, 75, 29.9, 45, false},
        {0.41, 75, 29.9, 45, true},         {1.0, 10, 29.9, 45, false}, {1.0, 130, 29.9, 45, false},
        {1.0, 129.9, 29.9, 45, true},       {1.0, 75, 22, 45, false},   {1.0, 75, 34, 45, false},
        {1.0, 75, 33.99, 45, true},         {1.0, 75, 29.9, 0, false},  {1.0, 75, 29.9, 101, false},
        {1.0, 75, 29.9, 100, true},         {0.0, 0, 0, 0, false}, // no station
    };
    // Each reply is noted and checked at this same instant, so freshness passes and only the value
    // bounds decide.
    constexpr DateTimeValue Now = 46000.5;
    for (const Case& c : cases) {
        Window w;
        WeatherRecord station;
        station.setStationCorr(c.corr);
        station.setStationTemp(c.temp);
        station.setStationBaro(c.baro);
        station.setStationHumid(c.humid);
        station.noteReply(Now);
        EXPECT_EQ(AtmosphericConditions::stationValuesUsable(station, Now), c.usable) << c.corr << ' ' << c.temp;
        // A refused station sends the save through the conditions window and leaves the save
        // dialog's texts untouched.
        const auto route = w.conditions.chooseConditionsForSave(station, Now);
        EXPECT_EQ(route, c.usable ? AtmosphericConditions::SaveRoute::SaveDialog
                                  : AtmosphericConditions::SaveRoute::ConditionsWindow);
        if (!c.usable) {
            EXPECT_EQ(w.saveDialog.correction(), QLatin1String("1.0000"));
        }
    }

    // Station values reach the save dialog with the station's three-decimal factor, and the window's
    // entries switch back to the station's units.
    Window w;
    // The window is put into °C and mb first, to show that taking station values switches its
    // entries back to °F and in / hg.
    w.conditions.Centigrade1Click();
    w.conditions.mb1Click();
    WeatherRecord station;
    station.setStationCorr(0.98765);
    station.setStationTemp(75.84);
    station.setStationBaro(29.884);
    station.setStationHumid(45);
    station.noteReply(Now);
    // Nine seconds after the reply still counts as fresh.
    ASSERT_EQ(w.conditions.chooseConditionsForSave(station, Now + 9.0 / 86400.0),
              AtmosphericConditions::SaveRoute::SaveDialog);
    // The station's 0.98765 reaches the save dialog at three decimals; its temperature, pressure
    // and humidity at one, two and no decimals.
    EXPECT_EQ(w.saveDialog.correction(), QLatin1String("0.988"));
    EXPECT_EQ(w.saveDialog.temperature(), QLatin1String("75.8"));
    EXPECT_EQ(w.saveDialog.pressure(), QLatin1String("29.88"));
    EXPECT_EQ(w.saveDialog.humidity(), QLatin1String("45"));
    EXPECT_EQ(w.conditions.TmpB(), QLatin1String("75.8"));
    EXPECT_EQ(w.conditions.TmpL(), DegF);
    EXPECT_EQ(w.conditions.PSIB(), QLatin1String("29.88"));
    EXPECT_EQ(w.conditions.PreL(), QLatin1String("in / hg"));
    EXPECT_EQ(w.conditions.Humdtyb(), QLatin1String("45"));
    // The window recomputes its own factor from the rounded entries 75.8, 29.88 and 45, so it
    // shows 0.9884, not the station's 0.988.
    EXPECT_EQ(w.conditions.CorrectF(), QLatin1String("0.9884")); // recomputed from the entries
}

TEST(AtmosphericConditions, EntriesUseTheLocaleDecimalSeparator)
{
    ScriptedPrompter prompter;
    RunConditions saveDialog;
    // Shown texts are written with the comma, and typed texts are read with it.
    AtmosphericConditions conditions(saveDialog, prompter, TextLocale::withDecimal(QLatin1Char(',')));
    EXPECT_EQ(conditions.TmpB(), QLatin1String("77,00"));
    EXPECT_EQ(conditions.CorrectF(), QLatin1String("1,0004"));
    conditions.setPSIB(QStringLiteral("29,5"));
    EXPECT_TRUE(conditions.okEnabled());
    conditions.hg1Click(); // already in / hg
    conditions.mb1Click();
    // 29.5 × 33.863 = 998.96, shown as 999; the hg click before it changed nothing, since the
    // entry was already in inHg.
    EXPECT_EQ(conditions.PSIB(), QLatin1String("999"));
}

TEST(RunConditions, StandardResetsTheAtmosphericTextsOnly)
{
    RunConditions saveDialog;
    saveDialog.setFileName(QStringLiteral("05dyno.STP"));
    saveDialog.setAtmosphere(QStringLiteral("75.8"), QStringLiteral("29.88"), QStringLiteral("45"),
                             QStringLiteral("0.988"));
    // Counts atmosphereChanged emissions so a reset that changes nothing can be told apart.
    int changes = 0;
    QObject::connect(&saveDialog, &RunConditions::atmosphereChanged, [&changes] { ++changes; });
    saveDialog.ResetAtmCClick();
    saveDialog.ResetAtmCClick();
    // The second reset finds the standard texts already in place and emits nothing.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(saveDialog.temperature(), QLatin1String("+77.0"));
    EXPECT_EQ(saveDialog.pressure(), QLatin1String("29.22"));
    EXPECT_EQ(saveDialog.humidity(), QLatin1String("0.0"));
    EXPECT_EQ(saveDialog.correction(), QLatin1String("1.0000"));
    // Only the four atmospheric texts are reset; the file name stays.
    EXPECT_EQ(saveDialog.fileName(), QLatin1String("05dyno.STP"));
}

TEST(AtmosphericConditions, StaleStationValuesAreAskedForAsIfThereWereNoStation)
{
    constexpr DateTimeValue Replied = 46000.5;
    constexpr double Second = 1.0 / 86400.0;
    struct Case {
        const char* name;
        double secondsSinceReply; // NaN: never answered
        bool lost;
        bool usable;
    };
    // Fresh needs a noted reply, no loss noted after it, and a now that is neither before the
    // reply nor 10 s or more after it; 9.9 s passes and 10.1 s fails.
    const Case cases[] = {
        {"never answered", std::nan(""), false, false},
        {"answered just now", 0.0, false, true},
        {"answered 9.9 s ago", 9.9, false, true},
        {"silent for 10.1 s", 10.1, false, false},
        {"silent for an hour", 3600.0, false, false},
        {"unplugged a moment ago", 0.5, true, false},
        {"clock set back an hour", -3600.0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        WeatherRecord station;
        // resetReadings() sets hasStation(), so only the reply time and the loss decide each case.
        station.resetReadings();
        station.setStationTemp(75.8);
        station.setStationBaro(29.884);
        station.setStationHumid(45);
        station.setStationCorr(0.98765);
        if (!std::isnan(c.secondsSinceReply))
            station.noteReply(Replied);
        if (c.lost)
            station.noteLost();
        // With no reply noted, now is set to Replied, so freshness fails for want of a reply, not
        // from age.
        const DateTimeValue now = Replied + (std::isnan(c.secondsSinceReply) ? 0.0 : c.secondsSinceReply) * Second;
        EXPECT_EQ(station.isFresh(now), c.usable);
        EXPECT_EQ(w.conditions.chooseConditionsForSave(station, now),
                  c.usable ? AtmosphericConditions::SaveRoute::SaveDialog
                           : AtmosphericConditions::SaveRoute::ConditionsWindow);
        EXPECT_EQ(w.saveDialog.correction(), c.usable ? QLatin1String("0.988") : QLatin1String("1.0000"));
    }
}

TEST(WeatherRecord, StartsEmptyAndResetsToANeutralFactor)
{
    WeatherRecord station;
    // A factor of 0.0 is below the usable bounds, so an empty record is never taken at save time.
    EXPECT_EQ(station.StationCorr(), 0.0); // no station: never usable at save time
    EXPECT_FALSE(station.lastReplyAt().has_value());
    EXPECT_FALSE(station.hasStation());
    EXPECT_FALSE(AtmosphericConditions::stationValuesUsable(station, 46000.5));
    int changes = 0;
    QObject::connect(&station, &WeatherRecord::changed, [&changes] { ++changes; });
    station.setStationTemp(75.8);
    station.setStationTemp(75.8);
    station.noteReply(46000.5);
    // Setting the same temperature twice emits changed once; noteReply() emits the second.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(station.lastReplyAt(), 46000.5);
    station.resetReadings();
    EXPECT_EQ(station.StationTemp(), 0.0);
    EXPECT_EQ(station.StationBaro(), 0.0);
    EXPECT_EQ(station.StationHumid(), 0.0);
    // After a reset the factor is the neutral 1.0 and the record counts as a station, yet it stays
    // unusable until a reply is noted.
    EXPECT_EQ(station.StationCorr(), 1.0);
    EXPECT_TRUE(station.hasStation());
    EXPECT_FALSE(station.lastReplyAt().has_value()); // the new port has not answered yet

    station.setStationTemp(75.8);
    // clearStation() zeroes the readings, the factor included, and drops hasStation(), back to the
    // starting state.
    station.clearStation(); // a search that found none
    EXPECT_FALSE(station.hasStation());
    EXPECT_EQ(station.StationTemp(), 0.0);
    EXPECT_EQ(station.StationCorr(), 0.0);
}
