// The sweep session on the real unit's USB adapter with the unit pulled out mid-sweep: the link
// shows the disconnection at once and the sweep's rows stay; the sweep window keeps polling, so
// each tick looks for the unit and the first tick after it is plugged back connects again.
// (The step window stops polling instead and reconnects on Restart: step_test_window_test.)
#include <gtest/gtest.h>

#include <memory>

#include "core/acquisition/acquisition_session.h"
#include "core/acquisition/frame_test_support.h"
#include "core/acquisition/sweep_controller.h"
#include "core/common/clock.h"
#include "core/common/scripted_prompter.h"
#include "core/setup/test_setup.h"
#include "core/setup/unit_settings.h"
#include "platform/fake_usb_backend.h"
#include "platform/usb/usb_black_box.h"

namespace tolvane {
namespace {

TEST(UsbUnitSession, ASweepKeepsItsRowsWhenTheUnitIsPulledOutAndPollsUntilItIsBack)
{
    ScriptedPrompter prompter;
    const TextLocale locale;
    UnitSettings units;
    TestSetup setup{units, prompter, locale};
    setup.setValue(TestSetup::Spin::MnRpm, 4000);
    setup.setValue(TestSetup::Spin::RedLine, 6000);
    setup.setText(TestSetup::Text::TachRatio, QStringLiteral("3.125"));
    ManualClock clock{test::runTime(0)};
    auto* bus = new test::FakeUsbBackend;
    UsbBlackBox unit{std::unique_ptr<UsbBackend>(bus)};
    quintptr device = bus->plug({});

    SweepSession session(unit, clock, setup, units, prompter, locale);
    ASSERT_EQ(session.applySetup(), QString());
    session.connectUnit();
    const BlackBoxLinkState& link = session.link().state();
    ASSERT_EQ(link.connection, QStringLiteral("USB Connected"));
    const auto tick = [&](double engineRpm) {
        clock.advanceMs(40);
        const auto period = static_cast<quint32>(800000000.0 / (engineRpm / 3.125) + 0.5);
        bus->queueIn(device, test::sweepBytes(31, period));
        return session.tick();
    };
    for (int k = 0; k < 31; ++k)
        tick(4000);
    for (int k = 1; k <= 10; ++k)
        tick(4000 + 50 * k);
    ASSERT_EQ(session.controller().state(), SweepState::Recording);
    const int rows = session.grid().rowCount();

    bus->unplug(device);
    EXPECT_FALSE(tick(4550).frameRead);
    EXPECT_EQ(link.connection, QStringLiteral("USB NOT Connected!!!"));
    EXPECT_EQ(link.lightText(), QStringLiteral("OFF"));
    EXPECT_EQ(bus->openHandles(), 0u);
    for (int k = 0; k < 3; ++k)
        EXPECT_FALSE(tick(4550).frameRead);
    EXPECT_EQ(link.product, QStringLiteral("Product  N/A"));
    EXPECT_EQ(session.grid().rowCount(), rows);

    device = bus->plug({});
    EXPECT_FALSE(tick(4600).frameRead); // this tick connects
    EXPECT_EQ(link.connection, QStringLiteral("USB Connected"));
    EXPECT_TRUE(tick(4600).frameRead);
    EXPECT_EQ(session.grid().rowCount(), rows + 1);
}

} // namespace
} // namespace tolvane
