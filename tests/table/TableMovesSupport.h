#pragma once
// The table with a position of the test's choosing, and a finger: presses on a card where it
// shows, drags it to a point of the table and lets go, in the table's design units.
#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "table/CardInput.h"
#include "tests/table/TableTestSupport.h"

namespace vantile::testsupport {

class MovesFixture : public TableFixture {
protected:
    explicit MovesFixture(int width = 720, int height = 1280, bool leftHand = false, bool build = true)
        : TableFixture(width, height, true, false, leftHand) {
        for (const char* clip : {"flingcard1", "undo"})
            if (!vt::Audio::Instance().Has(clip))
                vt::Audio::Instance().Add(clip, std::vector<int16_t>(64), 22050);
        for (int n = 1; n <= 10; ++n) {
            const std::string clip = "score" + std::to_string(n);
            if (!vt::Audio::Instance().Has(clip))
                vt::Audio::Instance().Add(clip, std::vector<int16_t>(64), 22050);
        }
        // Safe cards stay put unless a test asks for them to go up.
        CommonSetting::Instance().QuickPlay = false;
        if (build) BuildAndSettle();
    }
    void BuildAndSettle() {
        Build();
        SettleStart();
    }

    // Deals 1, then lays the given position instead: columns from the first card down, free
    // cells and foundation tops as four names with "-" for an empty place (a foundation holds its
    // suit from the ace up to the name given). The counters start from 0.
    void Lay(std::initializer_list<const char*> columns, const char* cells = "- - - -",
             const char* foundations = "- - - -") {
        DealAndWait(1);
        table->ClearLists();
        table->Model().SetRecords({});
        table->SetPopStepButton(false);
        GameData& game = GameData::Instance();
        game.score = 0;
        game.steps = 0;
        int c = 0;
        for (const char* column : columns) FillColumn(c++, Names(column));
        for (int k = c; k < 8; ++k) table->CardListAbleToMoveNumber[k] = -1;
        const auto cellCards = Names(cells);
        for (int i = 0; i < 4 && i < static_cast<int>(cellCards.size()); ++i)
            if (!cellCards[i].Empty()) FillTempCell(i, cellCards[i]);
        const auto tops = Names(foundations);
        for (int f = 0; f < 4 && f < static_cast<int>(tops.size()); ++f)
            if (!tops[f].Empty()) FillFoundation(f, tops[f].CardSuit, tops[f].CardNumber);
        for (int f = 0; f < 4; ++f) table->RefreshCollectionListsCollider(8 + f);
        table->RefreshAllColumnMask();
        Frame();
        vt::Audio::Instance().ClearRecord();
    }
    static std::vector<rules::Card> Names(const std::string& names) {
        std::vector<rules::Card> out;
        std::istringstream in(names);
        for (std::string w; in >> w;) out.push_back(w == "-" ? rules::Card() : *rules::ParseShortName(w));
        return out;
    }

    // The card at a column's row (from the first card), or its exposed card for row -1.
    PokerCard* At(int column, int row = -1) const {
        const auto& cards = table->DealCardsTotalList[column];
        if (cards.empty()) return nullptr;
        return row < 0 ? cards.back() : cards[row];
    }
    // Where a card shows: the strip above the next card, or its middle when nothing covers it.
    vt::Vec2 ShowPoint(const PokerCard* card) const {
        vt::Vec2 p = card->ViewPosition();
        if (rules::IsColumnPlace(card->CardColumn())) {
            const auto& cards = table->DealCardsTotalList[card->CardColumn()];
            if (!cards.empty() && cards.back() != card)
                p.y += card->GetNode()->Size().y / 2 - table->DealAreaShowSpaceList[card->CardColumn()] / 2;
        }
        return p;
    }
    vt::Vec2 Pixel(vt::Vec2 design) const {
        return vt::UiSystem::LocalToScreen(table->View().SelectListStorageTransform, design);
    }
    void PressCard(const PokerCard* card) {
        pressed_ = ShowPoint(card);
        headAtPress_ = card->ViewPosition();
        Press(Pixel(pressed_));
        Frame();
    }
    // Drags the pressed card's centre to the design point (in two steps, as a finger does) and
    // lets go there.
    void DropAt(vt::Vec2 headTarget, bool release = true) {
        const vt::Vec2 pointer = pressed_ + (headTarget - headAtPress_);
        MoveTo(Pixel((pressed_ + pointer) * 0.5f));
        Frame();
        MoveTo(Pixel(pointer));
        Frame();
        if (!release) return;
        Release(Pixel(pointer));
        Frame();
    }
    void Drag(const PokerCard* card, vt::Vec2 headTarget) {
        PressCard(card);
        DropAt(headTarget);
    }
    void TapCard(const PokerCard* card) { Tap(Pixel(ShowPoint(card))); }
    // Where a dragged card lands on a place: below a column's exposed card (or at its top), on a
    // foundation or a free cell.
    vt::Vec2 PlacePoint(int place) const {
        if (rules::IsColumnPlace(place)) {
            const auto& cards = table->DealCardsTotalList[place];
            if (cards.empty()) return table->View().dealcardbgground[place]->LocalPosition();
            return vt::Vec2(cards.back()->ViewPosition()) - vt::Vec2{0, table->DealAreaShowSpaceList[place]};
        }
        if (rules::IsFoundationPlace(place))
            return table->View().cardCollectionbgground[place - 8]->LocalPosition();
        return table->View().cardTempbgground[place - 12]->LocalPosition();
    }
    // Until no card flies and no loop runs, at most a few seconds.
    void Rest() {
        for (int i = 0; i < 600 && !table->AtRest(); ++i) Frame();
        Frame();
    }
    std::string ColumnText(int c) const {
        std::string s;
        for (PokerCard* card : table->DealCardsTotalList[c])
            s += (s.empty() ? "" : " ") + rules::ShortName(card->Value());
        return s;
    }
    std::string CellsText() const {
        std::string s;
        for (PokerCard* card : table->TempAreaPokerCards)
            s += (s.empty() ? "" : " ") + (card ? rules::ShortName(card->Value()) : std::string("-"));
        return s;
    }
    std::string FoundationsText() const {
        std::string s;
        for (const auto& f : table->CollectionCardsTotalList)
            s +=
                (s.empty() ? "" : " ") + (f.empty() ? std::string("-") : rules::ShortName(f.back()->Value()));
        return s;
    }
    static int Played(const std::string& clip) { return vt::Audio::Instance().PlayCount(clip); }
    static int Score() { return GameData::Instance().score; }
    static int Steps() { return GameData::Instance().steps; }
    // Every card lies where its place says, in its place's layer, and nothing is held.
    void ExpectSettled() const {
        EXPECT_TRUE(table->SelectedCardsList.empty());
        for (int c = 0; c < 8; ++c)
            for (PokerCard* card : table->DealCardsTotalList[c]) {
                EXPECT_EQ(card->CardColumn(), c) << card->GetNode()->Name();
                EXPECT_EQ(card->GetNode()->Parent(), table->View().DealAreaStorageTransforms[c])
                    << card->GetNode()->Name();
            }
        for (int f = 0; f < 4; ++f)
            for (PokerCard* card : table->CollectionCardsTotalList[f]) {
                EXPECT_EQ(card->CardColumn(), 8 + f) << card->GetNode()->Name();
                EXPECT_EQ(card->GetNode()->Parent(), table->View().CollectAreaStorageTransforms[f]);
                EXPECT_TRUE(vt::Vec3::Near(card->ViewPosition(), table->EndPositionGet(f)));
            }
        for (int i = 0; i < 4; ++i)
            if (PokerCard* card = table->TempAreaPokerCards[i]) {
                EXPECT_EQ(card->CardColumn(), 12 + i);
                EXPECT_EQ(card->GetNode()->Parent(), table->View().TempAreaStorageTransforms[i]);
            }
    }

private:
    vt::Vec2 pressed_, headAtPress_;
};

}  // namespace vantile::testsupport
