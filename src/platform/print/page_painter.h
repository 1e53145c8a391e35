#pragma once
// Print pages drawn on a paged device, a printer or a PDF writer: each text in its font and
// colour with the top of its line at its place, each graph picture stretched into its rectangle
// and framed in black. The same device measures the texts for the page layout, so the tab columns
// follow the widths the page will really print.
#include <QFont>
#include <QString>

#include <functional>
#include <memory>

#include "core/analysis/print_job.h"
#include "core/library/print_layout.h"

class QCPPainter;
class QPagedPaintDevice;
class QRect;

namespace tolvane {

// Draws the comparison graph into a rectangle of the page.
using GraphPainter = std::function<void(QCPPainter& painter, const QRect& target)>;

// The device font of a page font; an empty family is the printer's default face, and a family
// the system lacks falls back to its sans-serif face.
QFont printFont(const PrintFont& font);

class DevicePages final : public PageSink, public TextMeasure {
public:
    // graph may be empty for pages without a picture.
    DevicePages(QPagedPaintDevice& device, GraphPainter graph);
    ~DevicePages() override;

    // Starts drawing on the device (the document begins); false when the device refused.
    bool begin();
    // Ends the document; false when the device failed to finish it.
    bool end();

    bool printPage(const PrintPage& page) override;
    QString errorText() const override { return m_error; }
    int textWidth(const PrintFont& font, const QString& text) const override;

private:
    void draw(const PrintText& text);
    void draw(const PrintPicture& picture);

    QPagedPaintDevice& m_device;
    GraphPainter m_graph;
    std::unique_ptr<QCPPainter> m_painter;
    bool m_firstPage = true;
    QString m_error;
};

} // namespace tolvane
