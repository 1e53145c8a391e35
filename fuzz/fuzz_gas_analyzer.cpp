// Bytes from the gas analyzer's port, in batches as the window reads them. No input may crash the
// frame assembly and decoding, and whatever it makes of the bytes, the fields appended to a
// record line are always the six tab-ended values the test file's gas columns expect.
#include "core/setup/gas_analyzer_state.h"
#include "fuzz_serial_chunks.h"
#include "fuzz_support.h"

using namespace tolvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    GasAnalyzerState state(QLatin1Char('.'));
    state.reset();
    state.startRecordDelay(2, QString());
    state.setCapturing(true);
    for (const QByteArray& batch : fuzz::serialReads(fuzz::inputBytes(data, size))) {
        const GasAnalyzerState::Update update = state.receive(batch);
        if (update.recordFields) {
            fuzz::require(update.recordFields->count(QLatin1Char('\t')) == 6);
            fuzz::require(update.recordFields->endsWith(QLatin1Char('\t')));
            state.startRecordDelay(1, QStringLiteral("c"));
        }
        const GasAnalyzerState::Texts texts = state.texts();
        fuzz::require(!texts.co.isEmpty() && !texts.hc.isEmpty() && !texts.nox.isEmpty());
    }
    return 0;
}
