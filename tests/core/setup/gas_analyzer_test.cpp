// The gas analyzer's bytes: command frames, reply frames out of batches (split, garbled, bad
// check bytes), the decoded values and status texts, the pump-on rule and the record countdown.
#include <gtest/gtest.h>

#include <random>

#include "core/setup/gas_analyzer_protocol.h"
#include "core/setup/gas_analyzer_state.h"
#include "core/setup/gas_frame_assembler.h"
#include "core/setup/gas_record_countdown.h"

namespace tolvane {
namespace {

// QByteArray::fromHex skips characters that are not hex digits, so the spaces in the tests'
// strings are only for reading.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// The data reply of the worked example: CO2 05 6C, CO 09 C4, HC 00 00 01 F4, O2 00 64, NOx 01 2C.
QByteArray exampleReply(int status1 = 2, int status2 = 0, int status4 = 0)
{
    // Bytes 0, 1 and 3 are status bytes, set below. Byte 2 stays 0, and the gas values start at
    // byte 4.
    QByteArray data = hex("0000000005 6C 09C4 000001F4 0064 012C");
    data[0] = char(status1);
    data[1] = char(status2);
    data[3] = char(status4);
    // replyFrame wraps the 16 data bytes into a 20-byte frame that starts with 06h and the command
    // byte and passes sumsToZero.
    return gas::replyFrame(0x01, data);
}

// Varies only CO and HC. The other gases stay at values that are recorded as 13.5, 0.8 and 900.
QByteArray replyOf(float co, double hc)
{
    gas::Reading r;
    r.status1 = 2;
    r.co2 = 13.5f;
    r.co = co;
    r.hc = hc;
    r.o2 = 0.8f;
    r.nox = 900.0f;
    return gas::replyFrame(0x01, gas::dataReplyData(r));
}

// Each frame's bytes add up to a multiple of 256. For example, 02+03+01+01+00+F9 = 0x100.
TEST(GasProtocol, CommandFramesSumToZero)
{
    EXPECT_EQ(gas::readDataCommand(), hex("020301010 0F9"));
    EXPECT_EQ(gas::identifyCommand(), hex("02030102 00F8"));
    EXPECT_EQ(gas::pumpOnCommand(), hex("02020701F4"));
    EXPECT_EQ(gas::pumpOffCommand(), hex("02020700F5"));
    EXPECT_EQ(gas::zeroCommand(), hex("02020206F4"));
    EXPECT_EQ(exampleReply().size(), 20);
    EXPECT_TRUE(gas::sumsToZero(exampleReply()));
}

// The edge cases the window must get right, batch by batch.
TEST(GasAnalyzerEdgeCases, TheWorkedReplyShowsItsValues)
{
    GasAnalyzerState analyzer(QLatin1Char('.'));
    const GasAnalyzerState::Update update = analyzer.receive(exampleReply() + hex("0601"));
    ASSERT_TRUE(update.reading);
    const GasAnalyzerState::Texts t = analyzer.texts();
    // The raw values scale as CO2 1388 / 100 = 13.9 (rounded to one decimal), CO 2500 / 1000 =
    // 2.5, HC 500 as is, O2 100 / 100 = 1.0 and NOx 300 as is.
    EXPECT_EQ(t.co2, "13.9");
    EXPECT_EQ(t.co, "2.5");
    EXPECT_EQ(t.hc, "500");
    EXPECT_EQ(t.o2, "1.0");
    EXPECT_EQ(t.nox, "300");
    EXPECT_EQ(analyzer.statusCaption(), QString()); // status 1 of exactly 2 clears it

    // The separator passed to the constructor replaces the point in the texts, as CO2 shows.
    GasAnalyzerState comma(QLatin1Char(','));
    comma.receive(exampleReply() + hex("0000"));
    EXPECT_EQ(comma.texts().co2, "13,9");
}

// status1Caption returns the caller's text for 0 and 1, nothing for exactly 2, and otherwise a
// caption chosen by the high bits, with 0xC0 and 0xF0 sharing one. The status 2 and 4 texts can
// join several pieces, so 0x88 gives both flow texts.
TEST(GasAnalyzerEdgeCases, StatusTexts)
{
    const QString shown = QStringLiteral("Check COM Port");
    struct Row {
        int status;
        QString caption;
    };
    const Row status1[] = {
        {0x02, QString()},
        {0x00, shown},
        {0x01, shown},
        {0x20, QStringLiteral("-- Zero Requested! --")},
        {0x30, QStringLiteral(" Zero in progress")},
        {0x40, QStringLiteral(" Startup Mode ")},
        {0x80, QStringLiteral(" Standby Moode ")},
        {0xC0, QStringLiteral(" System Fault ")},
        {0xF0, QStringLiteral(" System Fault ")},
    };
    for (const Row& row : status1)
        EXPECT_EQ(gas::status1Caption(row.status, shown), row.caption) << row.status;

    const Row status2[] = {
        {0x00, QString()},
        {0x0F, QStringLiteral("    Oxygen invalid     HC invalid ")},
        {0x10, QStringLiteral("    CO invalid ")},
        {0x80, QStringLiteral("    CO2 invalid ")},
    };
    for (const Row& row : status2)
        EXPECT_EQ(gas::status2Text(row.status), row.caption) << row.status;

    const Row status4[] = {
        {0x00, QString()},
        {0x04, QStringLiteral(" Ambient Temp. out of range. ")},
        {0x08, QStringLiteral(" Check Out Flow   ")},
        {0x10, QStringLiteral(" Check IR Source   ")},
        {0x20, QStringLiteral(" Check O2 Sensor  ")},
        {0x40, QStringLiteral(" Check NOx Sensor  ")},
        {0x80, QStringLiteral(" Check IN Flow   ")},
        {0x88, QStringLiteral(" Check Out Flow    Check IN Flow   ")},
    };
    for (const Row& row : status4)
        EXPECT_EQ(gas::status4Text(row.status), row.caption) << row.status;
}

// Every reply whose status 4 has the Out Flow (08h) or IN Flow (80h) bit asks for the pump on, not
// only the first one. 0x24 has neither bit and does not.
TEST(GasAnalyzerEdgeCases, FlowWarningsSwitchThePumpOnAfterEveryReply)
{
    GasAnalyzerState analyzer(QLatin1Char('.'));
    for (int reply = 0; reply < 3; ++reply) {
        const GasAnalyzerState::Update update = analyzer.receive(exampleReply(2, 0, 0x08) + hex("0000"));
        EXPECT_TRUE(update.pumpOn) << reply;
    }
    EXPECT_EQ(analyzer.stat4(), " Check Out Flow   ");
    EXPECT_TRUE(analyzer.receive(exampleReply(2, 0, 0x80) + hex("0000")).pumpOn);
    EXPECT_FALSE(analyzer.receive(exampleReply(2, 0, 0x24) + hex("0000")).pumpOn);
    EXPECT_FALSE(analyzer.receive(exampleReply(2, 0, 0x00) + hex("0000")).pumpOn);
    EXPECT_EQ(analyzer.stat4(), QString());
}

// With a delay of 3 while capturing, the third decoded reply gives the record fields and a chart
// point and ends capture. A fourth reply records nothing.
TEST(GasAnalyzerEdgeCases, GasFieldsFollowTheThirdBatchAfterTheRecord)
{
    GasAnalyzerState analyzer(QLatin1Char('.'));
    analyzer.startRecordDelay(3, QString());
    analyzer.setCapturing(true);
    EXPECT_FALSE(analyzer.receive(replyOf(1.0f, 100) + hex("0000")).recordFields);
    EXPECT_FALSE(analyzer.receive(replyOf(2.0f, 200) + hex("0000")).recordFields);
    const GasAnalyzerState::Update third = analyzer.receive(replyOf(3.0f, 300) + hex("0000"));
    ASSERT_TRUE(third.recordFields);
    EXPECT_EQ(*third.recordFields, "3.0\t300\t13.5\t0.8\t900\t0.0\t");
    EXPECT_TRUE(third.chartPoint);
    EXPECT_FALSE(analyzer.isCapturing());
    EXPECT_FALSE(analyzer.receive(replyOf(4.0f, 400) + hex("0000")).recordFields);
}

// batchReady turns true at 22 waiting bytes and stays true above that.
TEST(GasAnalyzerEdgeCases, FewerThan22WaitingBytesAreNoBatch)
{
    EXPECT_FALSE(GasAnalyzerState::batchReady(0));
    EXPECT_FALSE(GasAnalyzerState::batchReady(20));
    EXPECT_FALSE(GasAnalyzerState::batchReady(21));
    EXPECT_TRUE(GasAnalyzerState::batchReady(22));
    EXPECT_TRUE(GasAnalyzerState::batchReady(40));
}

// A stray byte comes first, then the stream is split at every point. The first part never
// completes a frame, and the second always yields exactly the reply, so partial bytes are kept
// between feeds.
TEST(GasFrameAssembler, AReplySplitAnywhereAcrossTwoReadsIsRecognised)
{
    const QByteArray stream = hex("77") + exampleReply();
    for (int cut = 1; cut < stream.size(); ++cut) {
        GasFrameAssembler frames;
        const GasFrameAssembler::Batch first = frames.feed(stream.left(cut));
        EXPECT_FALSE(first.frame) << cut;
        const GasFrameAssembler::Batch second = frames.feed(stream.mid(cut));
        ASSERT_TRUE(second.frame) << cut;
        EXPECT_EQ(*second.frame, exampleReply()) << cut;
    }
}

// A wrong check byte and a changed data byte both fail the sum, so neither is returned and dropped
// counts 2.
TEST(GasFrameAssembler, BadCheckBytesGarbageAndHeadersInsideDataDoNotMakeFrames)
{
    QByteArray bad = exampleReply();
    bad[19] = char(bad[19] + 1);
    QByteArray flipped = exampleReply();
    flipped[10] = char(0x7F); // a value byte changed in transit
    GasFrameAssembler frames;
    GasFrameAssembler::Batch batch = frames.feed(bad + flipped + hex("0601100000"));
    EXPECT_FALSE(batch.frame);
    EXPECT_EQ(batch.dropped, 2);

    // HC of 00 00 06 01 holds the data header's first two bytes; the reply still decodes.
    gas::Reading r;
    r.hc = 0x0601;
    const QByteArray inner = gas::replyFrame(0x01, gas::dataReplyData(r));
    // Stray and leftover header bytes come before the real frame. The assembler still finds the
    // frame whose sum checks.
    batch = frames.feed(hex("06 06 01 10 aa") + inner);
    ASSERT_TRUE(batch.frame);
    EXPECT_EQ(gas::decodeDataReply(*batch.frame)->hc, 0x0601);
}

// Each byte becomes a cell with a 1-based row and column. A 06h followed by 01h moves the 01h onto
// the next row, which is why the reply's second byte sits at row 2, column 2.
TEST(GasFrameAssembler, TheGridRowAdvancesOnAReplyPairOrPastFortyBytes)
{
    GasFrameAssembler frames;
    GasFrameAssembler::Batch batch = frames.feed(exampleReply());
    ASSERT_EQ(batch.cells.size(), 20);
    EXPECT_EQ(batch.cells[0], (GasFrameAssembler::Cell{1, 1, 0x06}));
    EXPECT_EQ(batch.cells[1], (GasFrameAssembler::Cell{2, 2, 0x01}));
    EXPECT_EQ(batch.cells[19].column, 20);

    // The 25 bytes continue row 2. The 20th lands on column 40, and the next byte opens row 3.
    batch = frames.feed(QByteArray(25, 'x'));
    EXPECT_EQ(batch.cells[19], (GasFrameAssembler::Cell{2, 40, 'x'}));
    EXPECT_EQ(batch.cells[20], (GasFrameAssembler::Cell{3, 2, 'x'}));

    // Five rows, then the first again.
    for (int reply = 0; reply < 3; ++reply)
        batch = frames.feed(exampleReply());
    EXPECT_EQ(frames.row(), 1);

    // reset forgets the position, so 06h then 01h land as on a first feed.
    frames.reset();
    EXPECT_EQ(frames.feed(hex("0601")).cells.last(), (GasFrameAssembler::Cell{2, 2, 0x01}));
    // The returned cell list is capped at MaxCells however many bytes arrive.
    EXPECT_LE(frames.feed(QByteArray(100000, 'x')).cells.size(), GasFrameAssembler::MaxCells);
}

TEST(GasAnalyzer, GarbledBatchesChangeNothingAndDoNotCount)
{
    GasAnalyzerState analyzer(QLatin1Char('.'));
    // Status 1 of 80h gives the Standby caption, and status 2 of 03h the Oxygen text. The bad
    // reply that follows must keep both.
    analyzer.receive(exampleReply(0x08 << 4, 0x03) + hex("0000"));
    analyzer.startRecordDelay(2, QString());
    QByteArray bad = replyOf(9.9f, 9999);
    bad[19] = char(bad[19] ^ 0x40);
    const GasAnalyzerState::Update update = analyzer.receive(bad + hex("0000"));
    EXPECT_FALSE(update.replied);
    EXPECT_EQ(analyzer.texts().co, "2.5");
    EXPECT_EQ(analyzer.stat2(), "    Oxygen invalid ");
    EXPECT_EQ(analyzer.statusCaption(), " Standby Moode ");
    EXPECT_EQ(analyzer.countdown().remaining(), 2);

    // A panel reply sets the left panel and takes the statuses as 0.
    const GasAnalyzerState::Update panel =
        analyzer.receive(gas::replyFrame(0x05, hex("0135 0000 0102 0203 0304 0000")) + hex("0000"));
    ASSERT_TRUE(panel.panel);
    EXPECT_EQ(*panel.panel, (gas::PanelValues{30.9, 0x102, 0x203, 0x304}));
    EXPECT_FALSE(panel.reading);
    EXPECT_EQ(analyzer.stat2(), QString());
    EXPECT_EQ(analyzer.statusCaption(), " Standby Moode ");
    EXPECT_EQ(analyzer.countdown().remaining(), 2);
}

// Seeded noise, about a quarter of it 06h so that false headers are common, comes before a good
// reply on every third round. Of the 667 good replies, at least 600 must decode, and each decoded
// value must be the good one.
TEST(GasAnalyzer, RandomBytesBetweenGoodRepliesNeverYieldAnotherValue)
{
    std::mt19937 random(11);
    GasAnalyzerState analyzer(QLatin1Char('.'));
    analyzer.startRecordDelay(1, QString());
    int readings = 0;
    for (int round = 0; round < 2000; ++round) {
        QByteArray batch;
        const int noise = static_cast<int>(random() % 60);
        for (int i = 0; i < noise; ++i)
            batch.append(static_cast<char>(random() % 4 == 0 ? 0x06 : random() & 0xFF));
        const bool good = round % 3 == 0;
        if (good)
            batch += replyOf(1.5f, 321);
        const GasAnalyzerState::Update update = analyzer.receive(batch);
        if (update.reading) {
            ++readings;
            EXPECT_EQ(analyzer.texts().hc, "321");
            EXPECT_EQ(analyzer.texts().co, "1.5");
        }
        if (update.recordFields) {
            EXPECT_EQ(*update.recordFields, "1.5\t321\t13.5\t0.8\t900\t0.0\t");
            // Restarting a delay of 1 after each record keeps records coming for the rest of the
            // run.
            analyzer.startRecordDelay(1, QString());
        }
    }
    EXPECT_GE(readings, 600);
}

TEST(GasRecordCountdown, FieldsCarryTheLinesPrefixAndTheDelayStaysInRange)
{
    gas::Reading r;
    r.co = 2.5f;
    r.hc = 500;
    r.co2 = 13.88f;
    r.o2 = 1.0f;
    r.nox = 300.0f;
    // Each value carries the prefix, and CO2 13.88 rounds to 13.9.
    EXPECT_EQ(GasRecordCountdown::fields(r, QStringLiteral("c"), QLatin1Char('.')),
              "c2.5\tc500\tc13.9\tc1.0\tc300\tc0.0\t");

    GasRecordCountdown countdown;
    // A delay of 0 is raised to 1. countReading then reports true for the first reading only.
    countdown.start(0, QStringLiteral("c"));
    EXPECT_EQ(countdown.remaining(), 1);
    EXPECT_EQ(countdown.prefix(), "c");
    EXPECT_TRUE(countdown.countReading());
    EXPECT_FALSE(countdown.countReading());
    countdown.start(100000, QString());
    EXPECT_EQ(countdown.remaining(), GasRecordCountdown::MaxDelay);
    countdown.clear();
    EXPECT_FALSE(countdown.isRunning());
}

TEST(GasAnalyzer, ShowingAgainClearsTheCountdownAndCaptureButKeepsTheValues)
{
    GasAnalyzerState analyzer(QLatin1Char('.'));
    analyzer.receive(exampleReply() + hex("0000"));
    analyzer.startRecordDelay(3, QString());
    analyzer.setCapturing(true);
    // A lone 06h is left pending as a possible frame start.
    analyzer.receive(hex("06"));
    analyzer.reset();
    EXPECT_FALSE(analyzer.countdown().isRunning());
    EXPECT_FALSE(analyzer.isCapturing());
    EXPECT_EQ(analyzer.texts().hc, "500");
    // The 06h before the reset does not pair with a 01h after it.
    EXPECT_EQ(analyzer.receive(hex("01")).cells.last(), (GasFrameAssembler::Cell{1, 1, 0x01}));
}

} // namespace
} // namespace tolvane
