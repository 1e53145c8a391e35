// The serial DAQ's lines, the calibration arithmetic and its grid, the analog-output bytes and
// "Write INI"'s writes in their order.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/common/configuration.h"
#include "core/common/date_time.h"
#include "core/setup/daq_calibration.h"

using namespace tolvane;

namespace {

// A fixed point on the DateTimeValue scale, counted in days, as the Start + ms / MsPerDayValue
// sums below show; each packet is stamped relative to it.
constexpr DateTimeValue Start = 46000.5;
// Milliseconds in a day: dividing a millisecond offset by it gives the day fraction added to
// Start, e.g. 864 / 86400000 = 0.00001.
constexpr double MsPerDayValue = 86400000.0;

// Constants as DaqConstants::read gives them when the INI file is not there, so the grid's column
// 2 shows the reader's own defaults: TimeCF 30924000, ETCF 0.01975399, roller diameter 0.0379,
// load offset 1 and span 1.
DaqConstants defaults()
{
    // The file is never created in the fresh folder, so read finds no keys at all.
    QTemporaryDir dir;
    return DaqConstants::read(
        Configuration(dir.filePath(QStringLiteral("none.Ini")), TextLocale::standard()));
}

// Builds one DAQ line the way the tests expect the unit to send it: each count as six upper-case
// hex digits after a '$', then CR LF. For example, line(1100, 0, 600) gives
// "$00044C$000000$000258\r\n".
QByteArray line(int time, int speed, int load)
{
    return QStringLiteral("$%1$%2$%3\r\n")
        .arg(time, 6, 16, QLatin1Char('0'))
        .arg(speed, 6, 16, QLatin1Char('0'))
        .arg(load, 6, 16, QLatin1Char('0'))
        .toUpper()
        .toLatin1();
}

// Collects rows 1 up to Rows-1 of one grid column. Row 0 is left out, so each list starts at the
// Com Port row.
QStringList column(const DaqCalibration& cal, int col)
{
    QStringList texts;
    for (int row = 1; row < DaqCalibration::Rows; ++row)
        texts << cal.grid()[row][col];
    return texts;
}

} // namespace

// parsePacket accepts only one whole line of three '$'-prefixed six-digit hex fields ending in CR
// LF. Digits of either case are read, and each value keeps only its low 16 bits, so 0x012345
// becomes 0x2345 and 0x010000 becomes 0. Every other shape in the table yields nullopt.
TEST(DaqCalibration, OnlyWholeLinesOfThreeNumbersCount)
{
    struct Case {
        const char* name;
        QByteArray packet;
        std::optional<DaqCounts> counts;
    };
    const Case cases[] = {
        {"the unit's line", "$000064$0003E8$000200\r\n", DaqCounts{100, 1000, 512}},
        {"lower-case digits", "$00ffff$0003e8$00000a\r\n", DaqCounts{0xFFFF, 1000, 10}},
        {"six digits kept to the counters' 16 bits", "$012345$FFFFFF$010000\r\n",
         DaqCounts{0x2345, 0xFFFF, 0}},
        {"a field that is not a number", "$000064$00G3E8$000200\r\n", std::nullopt},
        {"a blank inside a field", "$000064$00 3E8$000200\r\n", std::nullopt},
        {"truncated", "$000064$0003E8$00\r\n", std::nullopt},
        {"two lines run together", "$000064$0003E8$000$000064$0003E8$000200\r\n", std::nullopt},
        {"no carriage return", "$000064$0003E8$0002000\n", std::nullopt},
        {"empty", "", std::nullopt},
        {"line feed only", "\n", std::nullopt},
        {"random bytes of the length",
         QByteArray("\x24\xFF\x00\x80\x7F\x24\x01\x02\x03\x04\x05\x06\x07\x08\x09"
                    "\x0A\x0B\x0C\x0D\x0E\x0F\r\n",
                    23),
         std::nullopt},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE labels a failure with the case's name, since the loop alone would not say
        // which row failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DaqCalibration::parsePacket(c.packet), c.counts);
    }
}

// Columns 1 and 3 hold fixed labels and column 2 the constants. Column 4 holds the port status and
// the live values. The first good packet turns the status to On and sets time0 to its time count,
// so elapsed time starts at 0.00.
TEST(DaqCalibration, LiveCountsThroughTheDefaultConstants)
{
    DaqCalibration cal('.');
    cal.setConstants(defaults());
    EXPECT_EQ(column(cal, 1),
              (QStringList{"Com Port ", "Time ", "Roller Speed", "Roller Dia.", "Load Offset", "Load Span"}));
    EXPECT_EQ(column(cal, 2), (QStringList{"1", "0.01975399", "30924000", "0.0379", "1", "1.00000000"}));
    EXPECT_EQ(column(cal, 3),
              (QStringList{" Status", " Seconds ", " Hertz ", " mph ", " Raw Tq", " ft/Lbs "}));
    EXPECT_EQ(cal.grid()[1][4], QStringLiteral(" Off "));

    ASSERT_TRUE(cal.packet("$000064$0003E8$000200\r\n", Start));
    EXPECT_EQ(cal.counts(), (DaqCounts{100, 1000, 512}));
    EXPECT_EQ(cal.time0(), 100);
    // Hertz is TimeCF over the speed count, 30924000 / 1000 = 30924.00. The torque is (512 -
    // LoadOff 1) x LoadSpan 1 = 511.000.
    EXPECT_EQ(column(cal, 4), (QStringList{" On ", "0.00", "30924.00", "1172.02", "512", "511.000"}));
    EXPECT_EQ(cal.elapsedText(), QStringLiteral("0.00"));

    // 864 ms later is one PC unit; 1000 counts later is 1000 x ETCF seconds.
    ASSERT_TRUE(cal.packet(line(1100, 0, 600), Start + 864 / MsPerDayValue));
    // time0 stays at the first packet's count, so the Seconds row becomes (1100 - 100) x
    // 0.01975399 = 19.75. elapsedText follows the PC clock instead.
    EXPECT_EQ(cal.time0(), 100);
    EXPECT_EQ(cal.elapsedText(), QStringLiteral("1.00"));
    // A speed count of 0 leaves the speed rows as they were.
    EXPECT_EQ(column(cal, 4), (QStringList{" On ", "19.75", "30924.00", "1172.02", "600", "599.000"}));
}

// The grid is copied before setPortOpen(false) and the bad line, and it compares equal afterwards.
// The counts also stay those of the last good line.
TEST(DaqCalibration, ABadLineChangesNothingButTheStatus)
{
    DaqCalibration cal('.');
    cal.setConstants(defaults());
    ASSERT_TRUE(cal.packet(line(100, 1000, 512), Start));
    const DaqCalibration::Grid before = cal.grid();
    cal.setPortOpen(false);
    EXPECT_FALSE(cal.packet("$000064$0003E8$0G0200\r\n", Start + 0.001));
    EXPECT_EQ(cal.grid(), before);
    EXPECT_EQ(cal.counts(), (DaqCounts{100, 1000, 512}));
    // zero() takes LoadOff from the last accepted load count, 512, which the rejected line did not
    // replace.
    cal.zero();
    EXPECT_DOUBLE_EQ(cal.constants().loadOff, 512.0);
}

// spanSpeed sets TimeCF so that the current speed count reads the given hertz: 6000 x 1000 =
// 6000000. spanLoad sets LoadSpan so that the load above the offset reads the weight: 50 / (1512 -
// 512) = 0.05.
TEST(DaqCalibration, SpeedAndLoadSpans)
{
    DaqCalibration cal('.');
    cal.setConstants(defaults());
    ASSERT_TRUE(cal.packet(line(100, 1000, 512), Start));
    cal.spanSpeed(6000);
    EXPECT_DOUBLE_EQ(cal.constants().timeCF, 6000000.0);
    EXPECT_EQ(cal.grid()[3][2], QStringLiteral("6000000"));
    cal.packet(line(100, 1000, 512), Start);
    EXPECT_EQ(cal.grid()[3][4], QStringLiteral("6000.00"));

    cal.zero();
    EXPECT_EQ(cal.grid()[5][2], QStringLiteral("512"));
    // The weight not yet on the arm: no span from a count equal to the offset.
    const auto refused = cal.spanLoad(50.0);
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(refused->contains(QStringLiteral("load count equals the load offset")));
    EXPECT_DOUBLE_EQ(cal.constants().loadSpan, 1.0);

    cal.packet(line(120, 1000, 1512), Start);
    EXPECT_FALSE(cal.spanLoad(50.0).has_value());
    EXPECT_DOUBLE_EQ(cal.constants().loadSpan, 0.05);
    EXPECT_EQ(cal.grid()[6][2], QStringLiteral("0.05000000"));

    cal.setRollerDia(0.0412);
    EXPECT_EQ(cal.grid()[4][2], QStringLiteral("0.0412"));

    // A stopped roller spans nothing.
    cal.packet(line(130, 0, 1512), Start);
    // The last packet's speed count is 0, so spanSpeed(3000) keeps the earlier TimeCF of 6000000.
    cal.spanSpeed(3000);
    EXPECT_DOUBLE_EQ(cal.constants().timeCF, 6000000.0);
}

// pcSync compares the clock it is given with the first packet's timestamp and time count. It
// returns a message when it cannot derive ETCF, and nullopt when it sets ETCF.
TEST(DaqCalibration, PcSyncAgainstTheClock)
{
    DaqCalibration cal('.');
    cal.setConstants(defaults());
    EXPECT_TRUE(cal.pcSync(Start).has_value()); // nothing counted yet
    cal.packet(line(1000, 1000, 512), Start);
    // Start + 0.001 days is 86.4 s after the first packet, but the count has not moved from 1000.
    // So pcSync refuses, and ETCF keeps its default.
    EXPECT_TRUE(cal.pcSync(Start + 0.001).has_value());
    EXPECT_DOUBLE_EQ(cal.constants().etcf, 0.0197539931094777);

    // This packet is stamped Start again, so only the clock passed to pcSync supplies the elapsed
    // time: 100 PC units / 500 counts = 0.2.
    cal.packet(line(1500, 1000, 512), Start);
    // 86.4 s are 100 PC units, over 500 counts.
    ASSERT_FALSE(cal.pcSync(Start + 86400 / MsPerDayValue).has_value());
    EXPECT_NEAR(cal.constants().etcf, 0.2, 1e-9);
    EXPECT_EQ(cal.grid()[2][2], QStringLiteral("0.20000000"));
}

// analogOutputBytes clamps the position to 0..4095. The low six bits go in the first byte, and the
// high six go in the second with 0x80 set. For example, 100 = 1 x 64 + 36 gives 0x24 then 0x81.
TEST(DaqCalibration, AnalogOutputBytes)
{
    struct Case {
        int position;
        QByteArray bytes;
    };
    const Case cases[] = {
        {4095, QByteArray("\x3F\xBF", 2)}, {100, QByteArray("\x24\x81", 2)},  {0, QByteArray("\x00\x80", 2)},
        {64, QByteArray("\x00\x81", 2)},   {5000, QByteArray("\x3F\xBF", 2)}, {-3, QByteArray("\x00\x80", 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        const QByteArray bytes = DaqCalibration::analogOutputBytes(c.position);
        EXPECT_EQ(bytes, c.bytes);
        // Decoding gives back the clamped position, so 5000 reads as 4095 and -3 reads as 0.
        EXPECT_EQ(DaqCalibration::analogOutputPosition(bytes[0], bytes[1]), std::clamp(c.position, 0, 4095));
    }
    // These cases show that decoding rejects a first byte with a bit above the low six ('@' is
    // 0x40) and a second byte without 0x80.
    EXPECT_FALSE(DaqCalibration::analogOutputPosition('@', '\x80').has_value());
    EXPECT_FALSE(DaqCalibration::analogOutputPosition('\x10', '\x10').has_value());
}

TEST(DaqCalibration, WriteIniInItsOrder)
{
    QTemporaryDir dir;
    Configuration config(dir.filePath(QStringLiteral("ZezeDur_USB.Ini")), TextLocale::standard());
    // saveText returns a value only on failure, so none means the seed file was written.
    ASSERT_FALSE(
        config.file().saveText(QStringLiteral("[BlackBox]\nLoadOff=7\nRollerDia=0.05\n")).has_value());
    DaqConstants constants = DaqConstants::read(config);
    constants.acqComPort = 3;
    constants.rollerDia = 0.0; // not written: the stored value stays
    constants.metricAcf = true;
    DaqCalibration cal('.');
    cal.setConstants(constants);
    ConfigChanges changes = config.changes();
    // addWriteIni appends its writes to the change set and returns the record tolerance. Here that
    // is 125, matching the Record Tolerance line below.
    EXPECT_EQ(cal.addWriteIni(changes, 45.5, {6.5, 100, true}), 125);
    ASSERT_FALSE(config.apply(changes).has_value());
    // LoadOff and RollerDia keep their places and values. The new keys follow in the order
    // addWriteIni adds them, with the [Test] section created after [BlackBox].
    EXPECT_EQ(config.file().loadText().text.split(QLatin1Char('\n')),
              (QStringList{"[BlackBox]", "LoadOff=7", "RollerDia=0.05", "Acq. Com port=3", "TimeCF=30924000",
                           "ETCF=0.0197539931094777", "LoadSpan=1", "CalWeight=45.5", "[Test]",
                           "Dyno_Inertia=2.5", "TachRatValMax=6.5", "auto deceleration force=5",
                           "Record Tolerance=125", "ISA Output=1", "Metric ACF=1"}));

    // A fresh change set, used only for the return value, which comes back as 300 unchanged.
    ConfigChanges kept = config.changes();
    EXPECT_EQ(cal.addWriteIni(kept, 0.0, {6.5, 300, false}), 300);
}
