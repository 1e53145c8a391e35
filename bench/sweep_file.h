#pragma once
// A sweep file as the sweep window writes it, for the benchmarks that load, plot or print runs.
#include <QByteArray>

#include <cstdio>

namespace tolvane {

// Header, dataLines data lines of eight fields, the setup section and the company lines.
inline QByteArray sweepFile(int run, int dataLines)
{
    QByteArray text = "QV512e Auto Sweep   12/9/2026 11:00:00 AM\r\n\\Make\\Model\\Name\\run.SWP\r\n\r\n"
                      "Max BHP:  0.00  @  0.00 RPM.\r\nMax Ft/Lbs:  0.00  @  0.00 RPM.\r\n\r\nnote\r\n \r\n"
                      "Temp- 70  Bar- 29.92  H20- 40\r\nCorrection Factor Applied - 1.0300\r\n"
                      "Eng. Tachometer Ratio - 2.4500\r\n \r\n \r\n"
                      "RPM\tMPH\tBHP\tFt/Lbs\tAcc \tD_Tq \tS_Tq \tAngO \t\r\n \r\n";
    char line[160];
    for (int i = 0; i < dataLines; ++i) {
        const double rpm = 2000.0 + i * 6.5 + run;
        const double power = 10.0 + i * 0.09 + run * 0.5;
        const int n = std::snprintf(line, sizeof line, "%.0f\t%.1f\t%.1f\t%.1f\t%.2f\t%.3f\t%.3f\t0\t\r\n",
                                    rpm, rpm / 100.0, power, power * 5252.0 / rpm, 1.2 + i * 0.001,
                                    3.125 + i * 0.002, 12.5 + i * 0.01);
        text.append(line, n);
    }
    text += "end.\r\n \r\n--Test Setup--\r\nMin Rpm:2000\r\nRedline:9000\r\nInertia:3.5000\r\n"
            "--Test Setup--\r\n\r\n\r\nShop\r\nAddress\r\n";
    return text;
}

} // namespace tolvane
