// The Davis weather station's cycle fed byte by byte: which request each reply calls for, the
// readings and factor it leaves in the record, the caption and labels, and the ways back into
// step after a bad reply, a silent station or an unplugged one.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <cmath>

#include "core/setup/sae_correction.h"
#include "core/setup/weather_record.h"
#include "core/setup/weather_station_cycle.h"
#include "support/weather_checks.h"

using namespace tolvane;

namespace {

// The wire constants, restated so a changed constant is caught.
const QByteArray Temperature("\x57\x52\x44\x44\x30\x0D", 6);
const QByteArray Pressure("\x57\x52\x44\x44\x00\x0D", 6);
const QByteArray Humidity("\x57\x52\x44\x44\x80\x0D", 6);

// Times are counted in days, so Ms is one millisecond as a fraction of a day and time is moved by
// multiples of it.
constexpr DateTimeValue Start = 46000.5;
constexpr double Ms = 1.0 / 86400000.0;

// Builds bytes from ints so zero and high bytes are taken as they are, which a string literal
// would end or need escapes for.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (const int v : values)
        b.append(char(v));
    return b;
}

// record is declared before station so it exists when the cycle is built around it.
struct Rig {
    WeatherRecord record;
    WeatherStationCycle station{record, TextLocale::standard()};
    DateTimeValue now = Start;

    // Starting with the port open must send the humidity request; the cycle begins there.
    Rig(int port = 4) { EXPECT_EQ(station.start(port, true, now), Humidity); }
    // Puts the cycle where the next acknowledged reply is read as `state`.
    void moveTo(WeatherStationCycle::State state)
    {
        // From Humidity, one acknowledged humidity reply moves to Temperature, and a temperature
        // reply after it moves to Pressure; Humidity needs no feed.
        if (state == WeatherStationCycle::Temperature)
            station.feed(bytes({0x06, 0x2D, 0x00}), now);
        else if (state == WeatherStationCycle::Pressure) {
            station.feed(bytes({0x06, 0x2D, 0x00}), now);
            station.feed(bytes({0x06, 0xF6, 0x02}), now);
        }
        // ASSERT only leaves moveTo, so a failed move still lets the calling case run on.
        ASSERT_EQ(station.StationState(), state);
    }
};

} // namespace

TEST(WeatherStationCycle, StartSendsTheHumidityRequestAndWaitsForTheFirstReply)
{
    WeatherRecord record;
    WeatherStationCycle station(record, TextLocale::standard());
    EXPECT_FALSE(station.running());
    // Before start() the correction factor is 0; start() sets it to 1 and marks a station present.
    EXPECT_EQ(record.StationCorr(), 0.0);

    EXPECT_EQ(station.start(4, true, Start), Humidity);
    EXPECT_EQ(station.StationState(), WeatherStationCycle::Humidity);
    EXPECT_EQ(station.StationCmd(), Humidity);
    // Until a reply arrives the caption says no station answers on the port.
    EXPECT_EQ(station.caption(), QStringLiteral("No Davis on Com 4!"));
    EXPECT_FALSE(station.outOfStep());
    EXPECT_EQ(record.StationCorr(), 1.0);
    EXPECT_TRUE(record.hasStation());
    // No reply has come yet, so nothing is fresh.
    EXPECT_FALSE(record.isFresh(Start));
    EXPECT_TRUE(station.TmpL().isEmpty());
    EXPECT_TRUE(station.CorL().isEmpty());

    // A port that did not open sends nothing; the caption names the configured port.
    WeatherStationCycle closed(record, TextLocale::standard());
    // With the port closed nothing is sent, yet the pending request is still the humidity one.
    EXPECT_TRUE(closed.start(3, false, Start).isEmpty());
    EXPECT_EQ(closed.StationCmd(), Humidity);
    EXPECT_EQ(closed.caption(), QStringLiteral("No Davis on Com 3!"));
}

TEST(WeatherStationCycle, EachReplyIsReadByTheCycleStateAndCallsForTheNextRequest)
{
    struct Case {
        const char* name;
        WeatherStationCycle::State state;
        QByteArray reply;
        QByteArray next;
        WeatherStationCycle::State nextState;
        WeatherStationCycle::Label blue;
        double temp, baro, humid; // NaN: not this reading
        const char* label;
    };
    // NaN marks a reading the case does not set; that reading must keep its value from before the
    // feed.
    const double no = std::nan("");
    const Case cases[] = {
        {"temperature 06 F6 02", WeatherStationCycle::Temperature, bytes({0x06, 0xF6, 0x02}), Pressure,
         WeatherStationCycle::Pressure, WeatherStationCycle::Label::Temperature, 75.8, no, no, "75.8"},
        {"pressure 06 BC 74", WeatherStationCycle::Pressure, bytes({0x06, 0xBC, 0x74}), Humidity,
         WeatherStationCycle::Humidity, WeatherStationCycle::Label::Pressure, no, 29.884, no, "29.884"},
        {"humidity 06 2D 00", WeatherStationCycle::Humidity, bytes({0x06, 0x2D, 0x00}), Temperature,
         WeatherStationCycle::Temperature, WeatherStationCycle::Label::Humidity, no, no, 45, "45.0"},
        {"equal bytes in state 0 are the humidity", WeatherStationCycle::Temperature,
         bytes({0x06, 0x50, 0x50}), Temperature, WeatherStationCycle::Temperature,
         WeatherStationCycle::Label::Humidity, no, no, 80, "80.0"},
        {"equal bytes in state 1 are the humidity", WeatherStationCycle::Pressure, bytes({0x06, 0x10, 0x10}),
         Temperature, WeatherStationCycle::Temperature, WeatherStationCycle::Label::Humidity, no, no, 16,
         "16.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.moveTo(c.state);
        // Taken before the feed so a case that sets no temperature or pressure can prove it left
        // them alone.
        const double tempBefore = rig.record.StationTemp();
        const double baroBefore = rig.record.StationBaro();
        EXPECT_EQ(rig.station.feed(c.reply, rig.now), c.next);
        EXPECT_EQ(rig.station.StationCmd(), c.next);
        EXPECT_EQ(rig.station.StationState(), c.nextState);
        EXPECT_EQ(rig.station.blueLabel(), c.blue);
        // Any accepted reply clears the caption and makes the record fresh at that moment.
        EXPECT_TRUE(rig.station.caption().isEmpty());
        EXPECT_TRUE(rig.record.isFresh(rig.now));
        if (!std::isnan(c.temp)) {
            EXPECT_DOUBLE_EQ(rig.record.StationTemp(), c.temp);
            // The reading's text goes to the label of its own kind, temperature here, pressure and
            // humidity below.
            EXPECT_EQ(rig.station.TmpL(), QLatin1String(c.label));
        } else {
            EXPECT_EQ(rig.record.StationTemp(), tempBefore);
        }
        if (!std::isnan(c.baro)) {
            EXPECT_DOUBLE_EQ(rig.record.StationBaro(), c.baro);
            EXPECT_EQ(rig.station.PsiL(), QLatin1String(c.label));
        } else {
            EXPECT_EQ(rig.record.StationBaro(), baroBefore);
        }
        if (!std::isnan(c.humid)) {
            EXPECT_DOUBLE_EQ(rig.record.StationHumid(), c.humid);
            EXPECT_EQ(rig.station.HumL(), QLatin1String(c.label));
        }
    }
}

TEST(WeatherStationCycle, TheFactorIsComputedOnlyInsideTheComputingRanges)
{
    struct Case {
        const char* name;
        QByteArray pressureReply;
        double baro;
        bool computed;
    };
    // 29.884 and 31.999 inHg give a factor; exactly 32.000 and exactly 24.000 do not.
    const Case cases[] = {
        {"75.8 F, 29.884 inHg, 45 %", bytes({0x06, 0xBC, 0x74}), 29.884, true},
        {"32.000 inHg exactly", bytes({0x06, 0x00, 0x7D}), 32.0, false},
        {"31.999 inHg", bytes({0x06, 0xFF, 0x7C}), 31.999, true},
        {"24.000 inHg exactly", bytes({0x06, 0xC0, 0x5D}), 24.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        // Humidity then temperature are fed first so only the pressure reply decides whether the
        // factor is computed.
        rig.station.feed(bytes({0x06, 0x2D, 0x00}), rig.now); // 45 %
        rig.station.feed(bytes({0x06, 0xF6, 0x02}), rig.now); // 75.8 F
        EXPECT_EQ(rig.record.StationCorr(), 1.0);             // no pressure yet
        EXPECT_TRUE(rig.station.CorL().isEmpty());
        rig.station.feed(c.pressureReply, rig.now);
        if (c.computed) {
            // The factor must equal SaeCorr for the three readings.
            EXPECT_DOUBLE_EQ(rig.record.StationCorr(), SaeCorr(45.0, c.baro, 75.8).value());
            EXPECT_EQ(rig.station.CorL().size(), 7); // "0.98827"
        } else {
            EXPECT_EQ(rig.record.StationCorr(), 1.0); // keeps its last value
            EXPECT_TRUE(rig.station.CorL().isEmpty());
        }
    }
    Rig rig;
    // One read with three replies back to back is cut into three and takes the cycle round once.
    rig.station.feed(bytes({0x06, 0x2D, 0x00, 0x06, 0xF6, 0x02, 0x06, 0xBC, 0x74}), rig.now);
    EXPECT_EQ(rig.station.CorL(), QStringLiteral("0.98827"));
    const double factor = rig.record.StationCorr();
    // A later pressure outside the range keeps the factor it had but clears its label.
    rig.station.feed(bytes({0x06, 0x00, 0x7D}), rig.now); // 32.000 inHg: the factor stays, its label goes
    EXPECT_EQ(rig.record.StationCorr(), factor);
    EXPECT_TRUE(rig.station.CorL().isEmpty());
}

TEST(WeatherStationCycle, ARefusedOrImpossibleReplyPutsTheCycleOutOfStepUntilAnAcknowledgedOne)
{
    struct Case {
        const char* name;
        QByteArray reply;
    };
    // A first byte that is not acknowledged, and values no station can measure, are both refused.
    const Case cases[] = {
        {"not acknowledged 15 00 00", bytes({0x15, 0x00, 0x00})},
        {"humidity 200 %", bytes({0x06, 0xC8, 0xC8})},
        {"temperature 6553.5 F", bytes({0x06, 0xFF, 0xFE})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.moveTo(WeatherStationCycle::Temperature);
        const double humid = rig.record.StationHumid();
        // A refused reply asks for nothing; the resync re-sends instead.
        EXPECT_TRUE(rig.station.feed(c.reply, rig.now).isEmpty());
        EXPECT_TRUE(rig.station.outOfStep()); // Timer1 runs
        EXPECT_EQ(rig.station.caption(), QStringLiteral("Contact, Sync'n"));
        // The temperature was never read in this rig and stays 0; the humidity read earlier is
        // kept.
        EXPECT_EQ(rig.record.StationTemp(), 0.0);
        EXPECT_EQ(rig.record.StationHumid(), humid);

        // Timer1: the humidity request again, every tick, until an acknowledged reply.
        rig.now += 500 * Ms;
        // The resync sends the humidity request and puts the state back to Humidity, whatever
        // state the refused reply came in.
        EXPECT_EQ(rig.station.resync(true, rig.now), Humidity);
        EXPECT_EQ(rig.station.StationState(), WeatherStationCycle::Humidity);
        // An acknowledged reply ends the out-of-step state and clears the caption.
        EXPECT_EQ(rig.station.feed(bytes({0x06, 0x2E, 0x00}), rig.now), Temperature);
        EXPECT_FALSE(rig.station.outOfStep());
        EXPECT_TRUE(rig.station.caption().isEmpty());
        EXPECT_EQ(rig.record.StationHumid(), 46.0);
    }
}

TEST(WeatherStationCycle, RepliesAreCutInThreesAcrossReadsAndAResyncForgetsAStrayByte)
{
    Rig rig;
    // A lone acknowledge byte is held until its two data bytes arrive.
    EXPECT_TRUE(rig.station.feed(bytes({0x06}), rig.now).isEmpty());
    // The first three bytes finish the humidity reply; "06 F6" begins the temperature reply and
    // waits.
    EXPECT_EQ(rig.station.feed(bytes({0x2D, 0x00, 0x06, 0xF6}), rig.now), Temperature);
    EXPECT_EQ(rig.station.feed(bytes({0x02}), rig.now), Pressure);
    EXPECT_EQ(rig.record.StationTemp(), 75.8);

    // One stray byte shifts every later reply by one: out of step, and the resync starts the
    // next reply afresh instead of staying one byte off for good.
    EXPECT_TRUE(rig.station.feed(bytes({0x55, 0x06, 0xBC, 0x74}), rig.now).isEmpty());
    EXPECT_TRUE(rig.station.outOfStep());
    EXPECT_EQ(rig.station.resync(true, rig.now), Humidity);
    EXPECT_EQ(rig.station.feed(bytes({0x06, 0x2D, 0x00}), rig.now), Temperature);
    EXPECT_FALSE(rig.station.outOfStep());
}

TEST(WeatherStationCycle, AnUnansweredRequestIsResentAfterTwoSecondsThroughTheResync)
{
    Rig rig;
    // The humidity reply leaves the temperature request waiting for its answer.
    rig.station.feed(bytes({0x06, 0x2D, 0x00}), rig.now); // temperature asked
    rig.now += 1999 * Ms;
    // At 1999 ms the request is still within its two seconds.
    EXPECT_TRUE(rig.station.checkReply(true, rig.now).isEmpty());
    EXPECT_FALSE(rig.station.outOfStep());
    rig.now += 1 * Ms;
    // At exactly 2000 ms the watch gives up and goes out of step, sending the humidity request.
    EXPECT_EQ(rig.station.checkReply(true, rig.now), Humidity);
    EXPECT_TRUE(rig.station.outOfStep());
    EXPECT_EQ(rig.station.caption(), QStringLiteral("Contact, Sync'n"));
    // Out of step, Timer1 re-sends; the watch does not add its own.
    rig.now += 3000 * Ms;
    EXPECT_TRUE(rig.station.checkReply(true, rig.now).isEmpty());
    // The reply came 5000 ms ago and the record is still fresh.
    EXPECT_TRUE(rig.record.isFresh(rig.now)); // 5 s since the last reply
    rig.now += 5001 * Ms;
    // At 10001 ms since the reply the values are stale.
    EXPECT_FALSE(rig.record.isFresh(rig.now));
    EXPECT_EQ(rig.station.resync(true, rig.now), Humidity);
    rig.station.feed(bytes({0x06, 0x2D, 0x00}), rig.now);
    EXPECT_TRUE(rig.record.isFresh(rig.now));
    EXPECT_FALSE(rig.station.outOfStep());
}

TEST(WeatherStationCycle, ALostPortMakesTheValuesStaleAtOnceAndTheResyncRetries)
{
    Rig rig;
    rig.station.feed(bytes({0x06, 0x2D, 0x00, 0x06, 0xF6, 0x02}), rig.now);
    ASSERT_TRUE(rig.record.isFresh(rig.now));
    // A lost port makes the record stale at once rather than after the freshness time runs out.
    rig.station.portLost();
    EXPECT_FALSE(rig.record.isFresh(rig.now));
    EXPECT_EQ(rig.record.StationTemp(), 75.8); // the values stay, marked stale
    EXPECT_TRUE(rig.station.outOfStep());
    EXPECT_EQ(rig.station.caption(), QStringLiteral("No Davis on Com 4!"));
    // resync() with the port still closed sends nothing and stays out of step.
    EXPECT_TRUE(rig.station.resync(false, rig.now).isEmpty()); // still away
    EXPECT_TRUE(rig.station.outOfStep());
    EXPECT_EQ(rig.station.resync(true, rig.now), Humidity); // back
    rig.station.feed(bytes({0x06, 0x2D, 0x00}), rig.now);
    EXPECT_TRUE(rig.record.isFresh(rig.now));
    EXPECT_TRUE(rig.station.caption().isEmpty());

    // After stop() the record no longer has a station, its factor drops to 0, and feed() and
    // resync() do nothing.
    rig.station.stop();
    EXPECT_FALSE(rig.record.hasStation());
    EXPECT_EQ(rig.record.StationCorr(), 0.0);
    EXPECT_TRUE(rig.station.feed(bytes({0x06, 0x2D, 0x00}), rig.now).isEmpty());
    EXPECT_TRUE(rig.station.resync(true, rig.now).isEmpty());
}

TEST(WeatherStationCycle, RandomBytesNeverPutAnImpossibleValueInTheRecord)
{
    // A minute of a bad line at the station's pace, with resyncs and good replies mixed in.
    QRandomGenerator random(11);
    Rig rig;
    int acknowledged = 0;
    // 3000 rounds of 20 ms are 60 s; each round feeds 0 to 6 random bytes.
    for (int round = 0; round < 3000; ++round) {
        rig.now += 20 * Ms;
        QByteArray noise(int(random.bounded(7)), Qt::Uninitialized);
        for (char& b : noise)
            b = char(random.bounded(256));
        if (random.bounded(3) == 0)
            noise.prepend(char(0x06)); // looks acknowledged more often than chance would have it
        rig.station.feed(noise, rig.now);
        // A resync every 25 rounds is one every 500 ms.
        if (round % 25 == 0)
            rig.station.resync(true, rig.now);
        rig.station.checkReply(true, rig.now);
        // ASSERT stops at the first round that leaves an impossible value, so the failure points
        // at it.
        ASSERT_TRUE(test::onlyMeasurableValues(rig.record));
        // Holds the count the station reports after the last round.
        acknowledged = rig.station.acknowledged();
    }
    EXPECT_GT(acknowledged, 0); // the noise did reach the decoding
}
