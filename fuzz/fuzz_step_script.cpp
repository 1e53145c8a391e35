// Step script files are written by hand and passed between shops. A script is loaded from its
// file into the setup, then the step test takes its targets line by line and turns each into a
// brake code: no line may crash that walk or give a code outside the brake's range.
#include "core/acquisition/brake_command.h"
#include "core/common/scripted_prompter.h"
#include "core/setup/script_files.h"
#include "core/setup/step_script.h"
#include "core/setup/test_setup.h"
#include "core/setup/unit_settings.h"
#include "fuzz_support.h"

using namespace tolvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzz::inputBytes(data, size);
    ScriptedPrompter prompter;
    UnitSettings units;
    TestSetup setup{units, prompter, TextLocale::standard()};
    ScriptFiles files{setup, prompter};
    // The search of the current test's folder finds the script and the operator takes it.
    fuzz::scratchFile(QStringLiteral("fuzz.Script"), bytes);
    prompter.setDefaultAnswer(PromptAnswer::Yes);
    files.ChkScript(fuzz::scratchDirectory() + QStringLiteral("/run.STP"));

    const QStringList& script = setup.script();
    const int count = static_cast<int>(script.size());
    // The walk of the step test: from each line to the next target, wrapping at the end.
    for (int from = -1; from <= count && from < 2 * MaxScriptLines; ++from) {
        const std::optional<int> line = targetLineFrom(script, from);
        if (!line)
            break;
        fuzz::require(*line >= 0 && *line < count);
        const std::optional<int> target = scriptTarget(script[*line]);
        fuzz::require(target.has_value());
        for (const float ratio : {0.0f, 0.3f, 2.5f, 26.4f}) {
            const int stepCode = brakeOutputCode(*target, ratio, AoutBarMax);
            fuzz::require(stepCode >= 0 && stepCode <= AoutBarMax);
            const int sweepCode = sweepOutputCode(*target, ratio);
            fuzz::require(sweepCode >= 0 && sweepCode <= BrakeCodeMax);
            BrakeCommand(LiveWindow::Step, stepCode, BrakeLoopSettings{}).toByteArray();
        }
    }
    return 0;
}
