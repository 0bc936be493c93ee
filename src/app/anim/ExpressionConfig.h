#pragma once
// The face expressions of the chat: each id's frame count and the offset of its picture.
#include <array>

namespace rdv {

struct ExpressionEntry {
    int id;
    int frameNum;
    int adjustX;
    int adjustY;
};

struct ExpressionConfig {
    static constexpr std::array<ExpressionEntry, 20> entries = {{
        {1, 2, 0, 0},  {2, 4, 0, 0},  {3, 4, 0, 0},   {4, 6, 0, 0},  {5, 2, 0, 0},
        {6, 4, 0, 0},  {7, 7, 0, 0},  {8, 2, 0, 0},   {9, 2, 0, 0},  {10, 5, 0, 0},
        {11, 7, 0, 0}, {12, 10, 0, 0}, {13, 6, 0, 0}, {14, 8, 0, 0}, {15, 2, 0, 0},
        {16, 6, 0, 0}, {17, 5, 0, 0},  {18, 8, 0, 0}, {19, 2, 0, 0}, {20, 7, 0, 0},
    }};

    // The entry of an id, or null.
    static const ExpressionEntry* getConfig(int id) {
        for (const auto& e : entries)
            if (e.id == id) return &e;
        return nullptr;
    }
};

}  // namespace rdv
