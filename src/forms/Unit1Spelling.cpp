// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The comparison window's spelling: the loaded values spelt off the GUI thread once the
// window shows, the mark of a misspelt cell, the underlines of the cell editor as one types,
// and the suggestions of the current cell, made off the GUI thread too.

#include <QPainter>
#include <QPainterPath>

#include "forms/Unit1.h"
#include "toolkit/StringGrid.h"

using namespace comparison;
using namespace toolkit;

namespace forms {

namespace {
// A red wave along the cell's bottom, as word processors underline a misspelling: apart from
// the stale and check marks of the top-right corner, and from the missing and changed fills.
const QColor SpellingMarkColor{220, 0, 0};
constexpr int WaveLength = 4;
}  // namespace

void TForm1::createSpelling() {
    StringGrid1->OnMisspeltRanges = [this](int aCol, int gridRow, const QString& text) {
        std::vector<std::pair<int, int>> ranges;
        try {
            for (const auto& [start, length] :
                 comparison_.MisspeltRanges(aCol, TableRow(gridRow), text))
                ranges.emplace_back(static_cast<int>(start), static_cast<int>(length));
        } catch (const std::exception&) {
            ranges.clear();  // an underline is a help: none rather than an error while typing
        }
        return ranges;
    };
    connect(StringGrid1, &StringGrid::currentCellChanged, this,
            [this] { AskSpellingSuggestions(); });
}

void TForm1::StartSpelling() {
    spellingRun_.Start(comparison_, [this] {
        StringGrid1->viewport()->update();
        StringGrid1->UnderlineEditorText();
        AskSpellingSuggestions();
        ShowDetails();
    });
}

void TForm1::AskSpellingSuggestions() {
    // While the text is being typed it changes at every key: asked once it is stored.
    if (StringGrid1->EditorMode()) return;
    const int col = StringGrid1->Col();
    std::optional<CellSuggestions> ask =
        comparison_.SpellingSuggestionsToAsk(col, TableRow(StringGrid1->Row()));
    if (!ask) return;
    spellingRun_.Suggest(comparison_.SpellCheckerOf(col), std::move(*ask),
                         [this](CellSuggestions suggestions) {
                             comparison_.TakeSpellingSuggestions(std::move(suggestions));
                             spellingSuggested_ = true;
                             ShowDetails();
                         });
}

void TForm1::DrawSpellingMark(int aCol, int aRow, const QRect& rect, QPainter& canvas) {
    if (aRow < 1 || !comparison_.CellMisspelt(aCol, aRow)) return;
    if (rect.width() < 4 * WaveLength || rect.height() < 8) return;
    // Under the text, from where it starts (the right edge for right-to-left text).
    const QString text = comparison_.Table().Cells(aCol, aRow);
    const int width =
        std::min(QFontMetrics(canvas.font()).horizontalAdvance(text), rect.width() - 4);
    const int left = text.isRightToLeft() ? rect.right() - 1 - width : rect.left() + 2;
    const qreal y = rect.bottom() - 1.5;
    QPainterPath wave(QPointF(left, y));
    for (int x = left; x < left + width; x += WaveLength) {
        wave.quadTo(QPointF(x + WaveLength / 4.0, y - 1.5), QPointF(x + WaveLength / 2.0, y));
        wave.quadTo(QPointF(x + 3 * WaveLength / 4.0, y + 1.5), QPointF(x + WaveLength, y));
    }
    canvas.save();
    canvas.setClipRect(rect);
    canvas.setRenderHint(QPainter::Antialiasing, true);
    canvas.setPen(QPen(SpellingMarkColor, 1));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawPath(wave);
    canvas.restore();
}

}  // namespace forms
