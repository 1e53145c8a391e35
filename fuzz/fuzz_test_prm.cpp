// "Test.Prm", the default setup, is a file of bare lines in a fixed order that operators edit by
// hand: a line that is no number is reported and ends the reading, and the setup keeps its values
// within the ranges of their boxes.
#include <QMetaEnum>

#include "core/common/scripted_prompter.h"
#include "core/setup/run_conditions.h"
#include "core/setup/setup_loader.h"
#include "core/setup/test_setup.h"
#include "core/setup/unit_settings.h"
#include "fuzz_support.h"

using namespace tolvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ScriptedPrompter prompter;
    UnitSettings units;
    TestSetup setup{units, prompter, TextLocale::standard()};
    DefaultValues(setup, fuzz::scratchFile(QStringLiteral("Test.Prm"), fuzz::inputBytes(data, size)), prompter);
    // Every box holds a value it can show.
    const QMetaEnum spins = QMetaEnum::fromType<TestSetup::Spin>();
    for (int i = 0; i < spins.keyCount(); ++i) {
        const auto spin = static_cast<TestSetup::Spin>(spins.value(i));
        const TestSetup::Range range = setup.range(spin);
        fuzz::require(setup.value(spin) >= range.minimum && setup.value(spin) <= range.maximum);
    }
    // "Test" with the values read: an empty script is generated from them.
    RunConditions saveDialog;
    ApplyBClick(setup, saveDialog, units, QString());
    return 0;
}
