/*
 * Positions rows by arithmetic from the child list, keeping no state between passes except scroll.
 * LateUpdate and OnDrag both end in Arrange, which limits the scroll, sizes the content and places
 * the rows.
 */
#include "screens/progress/ListLayout.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace orrivex::screens {

using namespace engine;

int ListLayout::RowCount() const {
    GameObject* c = content.Get();
    if (!c) return 0;
    int count = 0;
    // Arrange skips inactive and dying children in the same way; the two tests must agree or the
    // content height would not fit the rows placed.
    for (Transform* child : c->transform().children())
        if (child->gameObject().activeSelf() && !child->gameObject().IsPendingDestroy()) ++count;
    const int perRow = std::max(columns, 1);
    // Rounds up, so seven children in three columns take three rows.
    return (count + perRow - 1) / perRow;
}

float ListLayout::ContentHeight() const {
    const int rows = RowCount();
    // Three rows of 100 with padding and spacing of 8 need 16 + 300 + 16 = 332. In a window 200
    // high, MaxScroll is then 132.
    return rows == 0 ? 0.0f : 2.0f * padding + float(rows) * rowHeight + float(rows - 1) * spacing;
}

float ListLayout::MaxScroll() const {
    auto* window = ui::RectTransform::Of(gameObject());
    const float visible = window ? window->size().y : 0.0f;
    return std::max(0.0f, ContentHeight() - visible);
}

void ListLayout::Arrange() {
    GameObject* c = content.Get();
    auto* window = ui::RectTransform::Of(gameObject());
    if (!c || !window) return;
    // Rows may have gone since the last pass, leaving the old scroll beyond the shorter content.
    scroll = std::clamp(scroll, 0.0f, MaxScroll());
    if (auto* rect = ui::RectTransform::Of(*c)) {
        rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        rect->SetPivot({0.5f, 1.0f});
        rect->SetSizeDelta({0.0f, ContentHeight()});
        rect->SetAnchoredPosition({0.0f, scroll});
    }
    const int perRow = std::max(columns, 1);
    const float width = window->size().x;
    const float cell =
        perRow == 1 ? width - 2.0f * padding : (cellWidth > 0 ? cellWidth : (width - 2.0f * padding) / perRow);
    const float gap = perRow == 1 ? 0.0f : (width - 2.0f * padding - cell * perRow) / float(std::max(perRow - 1, 1));
    int index = 0;
    for (Transform* child : c->transform().children()) {
        GameObject& row = child->gameObject();
        if (!row.activeSelf() || row.IsPendingDestroy()) continue;
        auto* rect = ui::RectTransform::Of(row);
        if (!rect) continue;
        const int r = index / perRow, col = index % perRow;
        // Offset of the cell's centre from the window's middle. Width 400, padding 8 and three
        // cells of 100 leave gaps of 42, which puts the columns at -142, 0 and 142.
        const float x = padding + float(col) * (cell + gap) + cell * 0.5f - width * 0.5f;
        const float y = -(padding + float(r) * (rowHeight + spacing));
        rect->Place({0.5f, 1.0f}, {cell, rowHeight}, {x, y}, {0.5f, 1.0f});
        ++index;
    }
}

void ListLayout::LateUpdate() { Arrange(); }

void ListLayout::OnDrag(ui::PointerEventData& e) {
    // Screen pixels to canvas units.
    float scale = 1.0f;
    // At a scale factor of 1.5, a drag of 30 pixels scrolls 20 units. The lower bound keeps the
    // division from meeting zero.
    if (auto* window = ui::RectTransform::Of(gameObject()))
        if (ui::Canvas* canvas = window->canvas()) scale = std::max(canvas->scaleFactor(), 0.0001f);
    scroll = std::clamp(scroll + e.delta.y / scale, 0.0f, MaxScroll());
    Arrange();
}

} // namespace orrivex::screens
