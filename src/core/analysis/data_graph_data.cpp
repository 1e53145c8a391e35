/*
 * Turns each compared run's text into a table, and then into plot curves. build reads each run
 * with readRun, which finds the heading with isColumnHeadingLine and turns every line up to "end."
 * into cells with rowCells. sortDataRows then orders the rows after the heading. axes later parses
 * the formatted cells back with the locale that build kept, pairing column 0 with columns 2 to 7.
 */
#include "core/analysis/data_graph_data.h"

#include "core/common/number_text.h"

#include <algorithm>
#include <optional>

namespace tolvane {

namespace {

const QChar Tab = QLatin1Char('\t');

} // namespace

bool isColumnHeadingLine(QString line)
{
    // Each pass drops a tab and the character after it, so adjacent tabs go in pairs. For example,
    // "x\t\t\t\t" loses "\t\t" twice, the third pass finds no tab, and the line is no heading.
    for (int n = 0; n < 3; ++n) {
        const qsizetype tab = line.indexOf(Tab);
        if (tab < 0)
            return false;
        line.remove(tab, 2);
    }
    return line.contains(Tab);
}

QStringList columnHeadingLabels(const QString& line)
{
    QStringList pieces = line.split(Tab);
    // Dropping the last piece means "Speed\tPower\t" yields just the two labels Speed and Power.
    pieces.removeLast();
    return pieces;
}

namespace {

QStringList rowCells(const QString& line, int columns, const TextLocale& locale)
{
    const QStringList pieces = line.split(Tab);
    QStringList cells;
    for (int k = 0; k < columns; ++k) {
        // Missing pieces become empty cells, so every row has one cell per label. This lets axes
        // index any column below labels.size().
        const QString piece = k < pieces.size() ? pieces[k] : QString();
        if (const std::optional<double> value = parseFloat(piece, locale)) {
            cells.append(formatNumber(*value, u"000.00", locale));
            continue;
        }
        const bool edge = k == 0 || k == columns - 1;
        if (edge && !piece.isEmpty() && !piece.startsWith(QLatin1Char('c')))
            cells.append(QStringLiteral("E-") + piece);
        else
            cells.append(piece);
    }
    return cells;
}

DataGraphRun readRun(const ComparedRun& run, const TextLocale& locale)
{
    DataGraphRun block;
    block.colour = run.colour;
    bool started = false;
    for (const QString& line : run.lines) {
        if (line.startsWith(QLatin1String("end.")))
            break;
        // Lines before the heading are skipped. An "end." line before any heading leaves the run
        // with no labels and no rows.
        if (!started) {
            if (!isColumnHeadingLine(line))
                continue;
            block.labels = columnHeadingLabels(line);
            started = true;
        }
        block.rows.push_back(rowCells(line, static_cast<int>(block.labels.size()), locale));
    }
    return block;
}

void sortDataRows(DataGraphRun& block, const TextLocale& locale)
{
    if (block.rows.size() < 2)
        return;
    auto speed = [&](const QStringList& row) {
        return row.isEmpty() ? std::nullopt : parseFloat(row[0], locale);
    };
    // Starting after row 0 keeps the heading first. Two rows without a numeric speed compare
    // equal, so stable_sort keeps their order.
    std::stable_sort(block.rows.begin() + 1, block.rows.end(),
                     [&](const QStringList& a, const QStringList& b) {
                         const std::optional<double> x = speed(a);
                         const std::optional<double> y = speed(b);
                         if (x && y)
                             return *x < *y;
                         return x.has_value() && !y.has_value();
                     });
}

} // namespace

DataGraphData DataGraphData::build(const std::vector<ComparedRun>& runs, const TextLocale& locale)
{
    DataGraphData data;
    data.m_locale = locale;
    for (const ComparedRun& run : runs) {
        DataGraphRun block = readRun(run, locale);
        sortDataRows(block, locale);
        data.m_runs.push_back(std::move(block));
    }
    return data;
}

std::vector<DataGraphAxis> DataGraphData::axes() const
{
    std::vector<DataGraphAxis> axes;
    for (int k = 0; k < DataGraphAxisCount; ++k) {
        const int column = DataGraphFirstQuantityColumn + k;
        DataGraphAxis axis;
        for (std::size_t j = 0; j < m_runs.size(); ++j) {
            const DataGraphRun& run = m_runs[j];
            if (column >= run.labels.size())
                continue;
            axis.label = run.labels[column];
            DataGraphSubset subset{static_cast<int>(j), run.colour, {}};
            for (std::size_t a = 1; a < run.rows.size(); ++a) {
                const std::optional<double> x = parseFloat(run.rows[a][0], m_locale);
                const std::optional<double> y = parseFloat(run.rows[a][column], m_locale);
                if (x && y)
                    subset.points.append(QPointF(*x, *y));
            }
            axis.subsets.push_back(std::move(subset));
        }
        // Axes that no run reaches are dropped, so an index into the result need not equal k. For
        // example, runs with five labels give only the axes of columns 2 to 4.
        if (!axis.subsets.empty())
            axes.push_back(std::move(axis));
    }
    return axes;
}

} // namespace tolvane
