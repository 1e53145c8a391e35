/*
 * Draws composed print pages onto a paged device and measures texts on that same device. begin()
 * opens a QCPPainter on the device, printPage() moves to a fresh page before every page but the
 * first and hands each op to a draw overload, and end() closes the document. The message of the
 * last failure stays in m_error for errorText().
 */
#include "platform/print/page_painter.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>

#include <qcustomplot.h>

#include "platform/chart/toolkit_colors.h"

namespace tolvane {

QFont printFont(const PrintFont& font)
{
    QFont result;
    if (!font.family.isEmpty())
        result.setFamily(font.family);
    // The hint picks a sans-serif face when the family is empty or not installed.
    result.setStyleHint(QFont::SansSerif);
    result.setPointSize(font.pointSize);
    result.setBold(font.bold);
    result.setItalic(font.italic);
    return result;
}

DevicePages::DevicePages(QPagedPaintDevice& device, GraphPainter graph)
    : m_device(device), m_graph(std::move(graph))
{
}

DevicePages::~DevicePages()
{
    // Ends a document that is still open, as when printing stopped before end() was called.
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

bool DevicePages::begin()
{
    m_painter = std::make_unique<QCPPainter>();
    if (!m_painter->begin(&m_device)) {
        m_error = QStringLiteral("The printer could not start the document.");
        return false;
    }
    // Curves and texts go to the device as shapes, never as a bitmap of the screen.
    m_painter->setMode(QCPPainter::pmVectorized);
    m_painter->setMode(QCPPainter::pmNoCaching);
    m_firstPage = true;
    return true;
}

bool DevicePages::end()
{
    if (!m_painter || !m_painter->isActive())
        return false;
    if (!m_painter->end()) {
        m_error = QStringLiteral("The printer could not finish the document.");
        return false;
    }
    return true;
}

bool DevicePages::printPage(const PrintPage& page)
{
    if (!m_painter || !m_painter->isActive()) {
        m_error = QStringLiteral("The printer could not start the document.");
        return false;
    }
    // begin() already leaves a page open on the device, so newPage() is called only from the
    // second page on.
    if (!m_firstPage && !m_device.newPage()) {
        m_error = QStringLiteral("The printer could not start a new page.");
        return false;
    }
    m_firstPage = false;
    for (const PrintOp& op : page.ops)
        std::visit([this](const auto& item) { draw(item); }, op);
    return true;
}

int DevicePages::textWidth(const PrintFont& font, const QString& text) const
{
    // The device's metrics are used, not the screen's, so the widths match the printer's
    // resolution.
    return QFontMetrics(printFont(font), &m_device).horizontalAdvance(text);
}

void DevicePages::draw(const PrintText& text)
{
    const QFont font = printFont(text.font);
    m_painter->setFont(font);
    m_painter->setPen(colorFromName(text.colorName).value_or(QColor(Qt::black)));
    const QFontMetrics metrics(font, &m_device);
    // drawText takes the baseline, so adding the ascent puts the top of the line at text.at; for
    // example, at.y 100 with ascent 40 draws the baseline at 140.
    m_painter->drawText(QPoint(text.at.x(), text.at.y() + metrics.ascent()), text.text);
}

void DevicePages::draw(const PrintPicture& picture)
{
    if (m_graph) {
        m_painter->save();
        // The clip lies between save and restore, so the graph stays inside its rectangle and the
        // frame below is drawn with no clip.
        m_painter->setClipRect(picture.rect);
        m_graph(*m_painter, picture.rect);
        m_painter->restore();
    }
    m_painter->setPen(QPen(Qt::black, 1));
    m_painter->setBrush(Qt::NoBrush);
    m_painter->drawRect(picture.frame);
}

} // namespace tolvane
