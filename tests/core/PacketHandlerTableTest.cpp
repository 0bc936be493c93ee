/*
 * Checks that PacketHandlerTable finds a packet's handler by the number in cmd, or by an id passed
 * separately, and calls it with the model. The handlers leave a note in Model.seen, which shows
 * which of them ran and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/socket/PacketHandlerTable.h"
#include "engine/ErrorHandler.h"

using rdv::Json;
using rdv::PacketHandlerTable;

namespace {

struct Model {
    std::vector<std::string> seen;
};

void onStart(Model& m, const Json& p) { m.seen.push_back("start " + p.value("seat", std::string("?"))); }
void onOver(Model& m, const Json&) { m.seen.push_back("over"); }

// Listed out of id order, so lookup is seen not to need sorted rows.
const PacketHandlerTable<Model> HANDLERS = {
    {0x4004, onOver},
    {0x4001, onStart},
};

}  // namespace

TEST(PacketHandlerTable, HandsEachPacketToTheRowOfItsCommandAndNothingElse) {
    Model model;
    EXPECT_TRUE(HANDLERS.handle(model, {{"cmd", 0x4001}, {"seat", "2"}}));
    EXPECT_TRUE(HANDLERS.handle(model, {{"cmd", 0x4004}}));
    EXPECT_FALSE(HANDLERS.handle(model, {{"cmd", 0x4002}})) << "a message nobody handles";
    EXPECT_FALSE(HANDLERS.handle(model, {{"seat", "3"}})) << "a packet without a command";
    EXPECT_FALSE(HANDLERS.handle(model, Json::array()));
    // Keyed by a field the caller read.
    EXPECT_TRUE(HANDLERS.handle(model, 0x4001, {{"seat", "5"}}));
    EXPECT_EQ(model.seen, (std::vector<std::string>{"start 2", "over", "start 5"}));
    EXPECT_TRUE(HANDLERS.handles(0x4004));
    EXPECT_FALSE(HANDLERS.handles(0));
}

TEST(PacketHandlerTable, ATableWithAnIdTwiceOrARowWithoutAHandlerIsRefused) {
    // The repeated id 1 is not next to its first row. The extra parentheses keep the macro from
    // splitting its argument at the commas inside the braces.
    EXPECT_THROW((PacketHandlerTable<Model>{{1, onStart}, {2, onOver}, {1, onOver}}), engine::Error);
    EXPECT_THROW((PacketHandlerTable<Model>{{1, onStart}, {2, nullptr}}), engine::Error);
    EXPECT_NO_THROW((PacketHandlerTable<Model>{}));
}
