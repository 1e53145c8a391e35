// Configuration files are edited by hand and copied between shops: any bytes must read as some
// text, every typed read must give a value or its default, and an edit must keep the other lines.
#include <QStringView>

#include "core/acquisition/live_calibration.h"
#include "core/common/configuration.h"
#include "core/common/ini_file.h"
#include "core/common/ini_file_text.h"
#include "core/setup/unit_settings.h"
#include "fuzz_support.h"

using namespace tolvane;

namespace {

// Every section and key the text names is looked up and read as each value type.
void readEverything(const IniFileText& text, QChar separator)
{
    QString section;
    for (const QString& line : text.lines()) {
        if (const auto name = iniSectionName(line)) {
            section = name->toString();
            fuzz::require(text.hasSection(section));
            continue;
        }
        const auto key = iniKeyName(line);
        if (!key || section.isEmpty())
            continue;
        // A repeated section name hides the later one's keys: nothing to read then.
        if (const auto value = text.value(section, *key)) {
            parseIniInteger(*value);
            parseIniFloat(*value, separator);
            parseIniBool(*value);
        }
    }
}

// A stored entry reads back as written, and the text survives the trip to bytes and back.
void editAndReread(IniFileText text, const QString& section, const QString& key, const QString& value)
{
    if (checkIniEntry(section, key, value))
        return;
    text.setValue(section, key, value);
    fuzz::require(text.value(section, key) == value);
    const IniFileText reread = IniFileText::fromBytes(text.toBytes());
    fuzz::require(reread.value(section, key) == value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzz::inputBytes(data, size);
    const QChar separator = size % 2 ? QLatin1Char(',') : QLatin1Char('.');

    const IniFileText text = IniFileText::fromBytes(bytes);
    readEverything(text, separator);
    const QStringList parts = fuzz::nulSeparatedTexts(bytes);
    if (parts.size() >= 3)
        editAndReread(text, parts[0].left(40), parts[1].left(40), parts[2].left(80));

    // The readers of the program's own configuration, as at start-up and when a live window opens.
    const Configuration config(fuzz::scratchFile(QStringLiteral("ZezeDur_USB.Ini"), bytes),
                               TextLocale::withDecimal(separator));
    UnitSettings units;
    units.load(config);
    readLiveCalibration(config, LiveWindow::Step);
    readLiveCalibration(config, LiveWindow::Sweep);
    // Every read opens the file again: one of each kind of the other readers keeps the runs fast.
    config.windowRect(LayoutWindow::Graph);
    config.history(1);
    config.showHelp();
    return 0;
}
