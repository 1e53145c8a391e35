// The weather station's window against the simulated station on pseudo-terminals, through the
// real QSerialPort: the cycle filling the record and the labels, the faults, a station unplugged
// and plugged back in, the port search at start and a bad line for a long while. The record's
// times come from a manual clock; the window's timers are driven by hand where time matters.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <memory>

#include "core/common/clock.h"
#include "core/common/config_keys.h"
#include "core/common/configuration.h"
#include "core/setup/serial_device_map.h"
#include "core/setup/weather_record.h"
#include "sim/davis_station_sim.h"
#include "support/weather_checks.h"
#include "ui/setup/weather_station_window.h"

namespace tolvane {
namespace {

using Fault = sim::DavisStationSim::Fault;

constexpr DateTimeValue Start = 46366.5;

// Runs the event loop until `done` or 5 s have passed.
bool waitFor(const std::function<bool()>& done, int ms = 5000)
{
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

struct Rig {
    QTemporaryDir dir;
    const TextLocale locale;
    Configuration configuration{dir.filePath(QStringLiteral("ZezeDur_USB.Ini")), locale};
    SerialDeviceMap devices{&configuration.file()};
    ManualClock clock{Start};
    WeatherRecord record;
    std::unique_ptr<Tatom_serial> window;

    // Ports 1 ... 6 name devices in the test's folder; `stations` says which port has a station
    // and how it behaves. Nothing else on the machine is opened.
    explicit Rig(int configuredPort, QList<QPair<int, Fault>> stations = {{4, Fault::None}})
    {
        for (int port = 1; port <= 6; ++port)
            EXPECT_FALSE(configuration.file().writeString(u"Serial Ports", SerialDeviceMap::portKey(port),
                                                          path(port)));
        EXPECT_FALSE(configuration.write(ConfigKeys::DavisComPort, configuredPort));
        for (const auto& [port, fault] : stations) {
            auto station = std::make_unique<sim::DavisStationSim>(clock, path(port));
            station->setFault(fault);
            station->setReplyDelayMs(2);
            EXPECT_TRUE(station->open()) << qPrintable(station->errorText());
            this->stations.insert(port, std::shared_ptr<sim::DavisStationSim>(std::move(station)));
        }
        window = std::make_unique<Tatom_serial>(
            Tatom_serial::Models{configuration, record, devices, clock, locale});
    }
    ~Rig() { window.reset(); }

    QString path(int port) const { return dir.filePath(QStringLiteral("ttyDavis%1").arg(port)); }
    sim::DavisStationSim& station(int port) { return *stations.value(port); }
    bool allRead() const
    {
        return record.StationTemp() != 0.0 && record.StationBaro() != 0.0 && record.StationHumid() != 0.0;
    }
    QString memo() const { return window->Memo1()->toPlainText(); }

    QMap<int, std::shared_ptr<sim::DavisStationSim>> stations;
};

TEST(WeatherStationWindow, ReadsTheStationIntoTheRecordAndTheLabels)
{
    Rig rig(4);
    EXPECT_EQ(rig.window->windowTitle(), QStringLiteral("No Davis on Com 0!"));
    EXPECT_FALSE(rig.window->Timer1().isActive());
    EXPECT_EQ(rig.window->MaxPortNum()->value(), 6);
    rig.window->FormCreate();
    EXPECT_FALSE(rig.window->isVisible()); // never shown
    EXPECT_EQ(rig.window->ApdComPort1().settings(), (SerialSettings{2400, SerialParity::None, 8, 1}));
    EXPECT_EQ(rig.window->windowTitle(), QStringLiteral("No Davis on Com 4!"));
    EXPECT_EQ(rig.record.StationCorr(), 1.0);

    ASSERT_TRUE(waitFor([&] { return rig.allRead() && rig.record.StationCorr() != 1.0; }));
    const auto readings = sim::DavisStationSim::readingsAt(Start);
    EXPECT_NEAR(rig.record.StationTemp(), readings.temperatureF, 0.051);
    EXPECT_NEAR(rig.record.StationBaro(), readings.pressureInHg, 0.0006);
    EXPECT_EQ(rig.record.StationHumid(), readings.humidity);
    EXPECT_NEAR(rig.record.StationCorr(), 0.99, 0.02);
    EXPECT_TRUE(rig.record.isFresh(rig.clock.now()));
    EXPECT_TRUE(rig.window->windowTitle().isEmpty());
    EXPECT_FALSE(rig.window->Timer1().isActive());
    EXPECT_EQ(rig.window->TmpL()->text().size(), 4); // "75.8"
    EXPECT_EQ(rig.window->PsiL()->text().size(), 6); // "29.884"
    EXPECT_EQ(rig.window->CorL()->text().size(), 7); // "0.98827"
    const int blue = int(rig.window->TmpL()->styleSheet().contains(QLatin1String("blue"))) +
                     int(rig.window->PsiL()->styleSheet().contains(QLatin1String("blue"))) +
                     int(rig.window->HumL()->styleSheet().contains(QLatin1String("blue")));
    EXPECT_EQ(blue, 1);

    // The program ends: the port closes and the cycle stops.
    rig.window->closePort();
    EXPECT_FALSE(rig.window->ApdComPort1().isOpen());
    const int asked = rig.station(4).requestsReceived();
    rig.window->Timer1Timer();
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.station(4).requestsReceived(), asked);
}

TEST(WeatherStationWindow, FaultyStationsGoOutOfStepOrStillGetRead)
{
    struct Case {
        const char* name;
        Fault fault;
        bool read; // all three values arrive despite the fault
    };
    const Case cases[] = {
        {"nak", Fault::Nak, false},
        {"silent", Fault::Silent, false},
        {"garbage", Fault::Garbage, true},
        {"split", Fault::Split, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(4, {{4, c.fault}});
        rig.window->FormCreate();
        if (c.read) {
            // A stray byte puts the cycle out of step; Timer1's resync brings it back.
            ASSERT_TRUE(waitFor([&] {
                rig.window->WatchTimer();
                return rig.allRead() && rig.record.isFresh(rig.clock.now());
            }));
            EXPECT_EQ(rig.record.StationHumid(), sim::DavisStationSim::readingsAt(Start).humidity);
            continue;
        }
        if (c.fault == Fault::Nak) {
            ASSERT_TRUE(waitFor([&] { return rig.window->Timer1().isActive(); }));
            EXPECT_EQ(rig.window->windowTitle(), QStringLiteral("Contact, Sync'n"));
        } else {
            ASSERT_TRUE(waitFor([&] { return rig.station(4).requestsReceived() == 1; }));
            rig.clock.advanceMs(1999);
            rig.window->WatchTimer();
            EXPECT_FALSE(rig.window->Timer1().isActive());
            rig.clock.advanceMs(1);
            rig.window->WatchTimer(); // unanswered for 2 s: re-sent through the resync
            EXPECT_TRUE(rig.window->Timer1().isActive());
            ASSERT_TRUE(waitFor([&] { return rig.station(4).requestsReceived() == 2; }));
        }
        const int asked = rig.station(4).requestsReceived();
        rig.window->Timer1Timer();
        ASSERT_TRUE(waitFor([&] { return rig.station(4).requestsReceived() > asked; }));
        EXPECT_FALSE(rig.record.isFresh(rig.clock.now()));
        EXPECT_EQ(rig.record.StationTemp(), 0.0);

        // The station recovers: the next resync gets an acknowledged reply and the cycle runs.
        rig.station(4).setFault(Fault::None);
        rig.window->Timer1Timer();
        ASSERT_TRUE(waitFor([&] { return rig.allRead(); }));
        EXPECT_FALSE(rig.window->Timer1().isActive());
        EXPECT_TRUE(rig.window->windowTitle().isEmpty());
    }
}

TEST(WeatherStationWindow, AnUnpluggedStationGoesStaleAndResumesWhenPluggedBackIn)
{
    Rig rig(4);
    rig.window->FormCreate();
    ASSERT_TRUE(waitFor([&] { return rig.allRead(); }));
    const double temp = rig.record.StationTemp();

    rig.station(4).close();
    ASSERT_TRUE(waitFor([&] { return !rig.window->ApdComPort1().isOpen(); }));
    EXPECT_TRUE(rig.memo().contains(QStringLiteral("Lost the weather station on Com 4")));
    EXPECT_EQ(rig.window->windowTitle(), QStringLiteral("No Davis on Com 4!"));
    EXPECT_FALSE(rig.record.isFresh(rig.clock.now()));
    EXPECT_EQ(rig.record.StationTemp(), temp); // kept, but stale
    EXPECT_TRUE(rig.window->Timer1().isActive());

    rig.window->Timer1Timer(); // still unplugged: the port does not open
    rig.window->Timer1Timer();
    EXPECT_FALSE(rig.window->ApdComPort1().isOpen());
    const QString memo = rig.memo();

    rig.clock.advanceMs(60000);
    ASSERT_TRUE(rig.station(4).open()); // the same path: plugged back in
    rig.window->Timer1Timer();
    EXPECT_TRUE(rig.window->ApdComPort1().isOpen());
    EXPECT_TRUE(rig.memo().contains(QStringLiteral("Com 4 (%1) open again.").arg(rig.path(4))));
    EXPECT_EQ(rig.memo().count(QStringLiteral("\n")),
              memo.count(QStringLiteral("\n")) + 1); // one failure logged
    ASSERT_TRUE(waitFor([&] { return rig.record.isFresh(rig.clock.now()); }));
    EXPECT_FALSE(rig.window->Timer1().isActive());
}

TEST(WeatherStationWindow, TheSearchKeepsTheFirstPortThatAnswersAndStoresIt)
{
    // Port 2 never answers, port 3 refuses, port 5 is the station; 1, 4 and 6 have no device.
    Rig rig(Tatom_serial::SearchPort, {{2, Fault::Silent}, {3, Fault::Nak}, {5, Fault::None}});
    rig.window->FormCreate();
    ASSERT_TRUE(rig.window->searching());
    EXPECT_EQ(rig.window->ApdComPort1().portNumber(), 2); // 1 passed over
    ASSERT_TRUE(waitFor([&] { return rig.station(2).requestsReceived() > 0; }));
    rig.clock.advanceMs(1999);
    rig.window->WatchTimer();
    EXPECT_EQ(rig.window->ApdComPort1().portNumber(), 2);
    rig.clock.advanceMs(1);
    rig.window->WatchTimer(); // 2 s without a reply: the next port
    EXPECT_EQ(rig.window->ApdComPort1().portNumber(), 3);
    ASSERT_TRUE(waitFor([&] { return rig.window->station().outOfStep(); })); // refused
    EXPECT_FALSE(rig.window->Timer1().isActive());                           // a search does not resync
    EXPECT_TRUE(rig.window->searching());
    rig.clock.advanceMs(2000);
    rig.window->WatchTimer(); // 4 has no device: 5
    EXPECT_EQ(rig.window->ApdComPort1().portNumber(), 5);
    ASSERT_TRUE(waitFor([&] { return !rig.window->searching(); }));
    EXPECT_EQ(rig.configuration.read(ConfigSettings::DavisComPort), 5);
    EXPECT_TRUE(rig.memo().contains(QStringLiteral("Weather station found on Com 5")));
    ASSERT_TRUE(waitFor([&] { return rig.allRead(); }));
    EXPECT_TRUE(rig.window->ApdComPort1().isOpen());

    // Nothing answers: no station, and the log says so.
    Rig none(Tatom_serial::SearchPort, {{1, Fault::Silent}});
    none.window->MaxPortNum()->setValue(3);
    none.window->FormCreate();
    ASSERT_TRUE(waitFor([&] { return none.station(1).requestsReceived() > 0; }));
    none.clock.advanceMs(2000);
    none.window->WatchTimer();
    EXPECT_FALSE(none.window->searching());
    EXPECT_FALSE(none.window->ApdComPort1().isOpen());
    EXPECT_FALSE(none.record.hasStation());
    EXPECT_EQ(none.record.StationCorr(), 0.0);
    EXPECT_TRUE(none.memo().contains(QStringLiteral("No weather station answered on Com 1 ... Com 3.")));
    EXPECT_EQ(none.configuration.read(ConfigSettings::DavisComPort), Tatom_serial::SearchPort);
}

TEST(WeatherStationWindow, ALongBadLineNeverCrashesNorPutsAnImpossibleValueInTheRecord)
{
    // A minute's worth of replies at the station's pace (about 1500), whole, truncated or random.
    Rig rig(4, {{4, Fault::Random}});
    rig.window->FormCreate();
    const QDeadlineTimer deadline(60000);
    int round = 0;
    while (rig.station(4).requestsReceived() < 1500 && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        rig.clock.advanceMs(40);
        rig.window->WatchTimer();
        if (++round % 5 == 0 && rig.window->Timer1().isActive())
            rig.window->Timer1Timer();
        ASSERT_TRUE(test::onlyMeasurableValues(rig.record));
    }
    EXPECT_GE(rig.station(4).requestsReceived(), 1500);
    EXPECT_GT(rig.window->station().acknowledged(), 100);
}

} // namespace
} // namespace tolvane
