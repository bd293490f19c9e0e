/*
 * Works out where each tangram piece rests, as plain arithmetic with no stored state. ViewerSpot
 * and BoardSpot both go through Flowed, which lays out the whole puzzle anew for one piece; they
 * differ in scale, gaps and the height the block hangs from. The results count from the tray's
 * middle, which is also what OnTray tests against.
 */
#include "game/puzzles/piece_tray.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/puzzles/puzzle_catalog.h"

namespace quorrin {

namespace {

constexpr float kRowWidth = PieceTray::kWidth - 60;
constexpr float kViewerGap = 14;
constexpr float kBoardGap = 26;
constexpr float kBoardRowGap = 46;
// A band in the viewer: the puzzle's name, then its row.
constexpr float kNameHeight = 34;

glm::vec2 SizeOf(const MysteryPieceData& piece, float scale) {
    return glm::vec2(piece.relativeWidth, piece.relativeHeight) * PuzzleCatalog::kPieceUnit * scale;
}

// The puzzle's pieces left to right at `scale`, wrapping at the row's width, each row centred;
// the middle of `piece` relative to the top middle of the block.
glm::vec2 Flowed(const MysteryPieceData& piece, float scale, float gap, float rowGap) {
    const PuzzleData* puzzle = piece.puzzle;
    if (!puzzle) return {0, -SizeOf(piece, scale).y / 2};
    struct Row {
        std::vector<const MysteryPieceData*> pieces;
        float width = 0, height = 0;
    };
    std::vector<Row> rows(1);
    for (const MysteryPieceData* each : puzzle->pieces) {
        const glm::vec2 size = SizeOf(*each, scale);
        Row* row = &rows.back();
        // An empty row takes its first piece whatever its width, so no row stays empty. At scale 1
        // with gap 26, pieces 180 wide reach 180, 386 and 592; a fourth would make 798, past 640,
        // and starts a new row.
        const float wider = row->pieces.empty() ? size.x : row->width + gap + size.x;
        if (!row->pieces.empty() && wider > kRowWidth) {
            rows.emplace_back();
            row = &rows.back();
        }
        row->width = row->pieces.empty() ? size.x : row->width + gap + size.x;
        row->height = std::max(row->height, size.y);
        row->pieces.push_back(each);
    }
    float top = 0;
    for (const Row& row : rows) {
        float left = -row.width / 2;
        for (const MysteryPieceData* each : row.pieces) {
            const glm::vec2 size = SizeOf(*each, scale);
            // Pieces are matched by address, so `piece` must be the very object in the puzzle's
            // list; a copy falls through to the spot centred at the block's top.
            if (each == &piece) return {left + size.x / 2, top - row.height / 2};
            left += size.x + gap;
        }
        top -= row.height + rowGap;
    }
    return {0, -SizeOf(piece, scale).y / 2};
}

}  // namespace

engine::Widget& PieceTray::Frame(engine::Widget& parent, const std::string& name) {
    auto& frame = parent.Add<engine::Widget>(name);
    frame.SetSize(kFrame);
    frame.fitInParent = true;
    frame.fitMargin = 0;
    return frame;
}

void PieceTray::Place(engine::Widget& panel) {
    panel.SetAnchor({1, 0.5f});
    panel.rect.pivot = {0.5f, 0.5f};
    panel.SetSize({kWidth, kHeight});
    panel.rect.anchoredPosition = {-kMargin - kWidth / 2, 0};
}

bool PieceTray::OnTray(glm::vec2 position) {
    return std::abs(position.x) <= kWidth / 2 && std::abs(position.y) <= kHeight / 2;
}

float PieceTray::GroupHeight(std::size_t groups) {
    // The rows share 540 units: four groups would get 135 each and are held to 130, five get 108.
    // Zero groups count as one, which avoids dividing by zero.
    return std::min(130.f, (kRowsTop - kRowsBottom) / static_cast<float>(std::max<std::size_t>(groups, 1)));
}

float PieceTray::GroupTop(std::size_t group, std::size_t groups) {
    return kRowsTop - static_cast<float>(group) * GroupHeight(groups);
}

PieceTray::Spot PieceTray::ViewerSpot(const MysteryPieceData& piece, std::size_t group, std::size_t groups) {
    const glm::vec2 flowed = Flowed(piece, kViewerScale, kViewerGap, kViewerGap);
    return {{flowed.x, GroupTop(group, groups) - kNameHeight + flowed.y}, kViewerScale};
}

PieceTray::Spot PieceTray::BoardSpot(const MysteryPieceData& piece) {
    const glm::vec2 flowed = Flowed(piece, 1, kBoardGap, kBoardRowGap);
    return {{flowed.x, kBoardTop + flowed.y}, 1};
}

}  // namespace quorrin
