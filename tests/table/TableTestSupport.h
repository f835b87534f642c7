#pragma once
// The shared table rig on the test's headless engine, with a fresh store, recorded clips and a
// fixed seed, and helpers to deal, to build columns and to read what the player sees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppGameRoot.h"
#include "app/BackKeyManager.h"
#include "app/CommonSetting.h"
#include "app/GameData.h"
#include "app/PlayerData.h"
#include "device/PhoneScreenChange.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rules/Deal.h"
#include "table/NewGamePage.h"
#include "table/PokerCard.h"
#include "table/TableRig.h"
#include "table/TableScene.h"
#include "table/TableServices.h"
#include "tests/app/RecordTestSupport.h"
#include "tests/support/Headless.h"

namespace vantile::testsupport {

// The position the card objects show, for tests that lay cards out by hand.
inline rules::Position ShownPosition(const NewGamePage& t) {
    rules::Position p;
    for (int c = 0; c < rules::kColumnCount; ++c)
        for (const PokerCard* card : t.DealCardsTotalList[c]) p.Columns[c].push_back(card->Value());
    for (int f = 0; f < rules::kFoundationCount; ++f)
        if (!t.CollectionCardsTotalList[f].empty())
            p.Foundations[f] = t.CollectionCardsTotalList[f].back()->Value();
    for (int i = 0; i < rules::kTempCellCount; ++i)
        if (t.TempAreaPokerCards[i]) p.TempCells[i] = t.TempAreaPokerCards[i]->Value();
    return p;
}
// Cards laid out by hand: the model takes the table as shown, its records and the stored tally.
inline void SyncModel(NewGamePage& t) {
    const GameData& game = GameData::Instance();
    t.Model().Restore(ShownPosition(t), t.Model().Records(), game.score, game.steps, game.playTotalTime);
}
inline void AddRecord(NewGamePage& t, const rules::StepAction& record) {
    std::vector<rules::StepAction> records = t.Model().Records();
    records.push_back(record);
    t.Model().SetRecords(std::move(records));
}

class TableFixture : public vt::test::HeadlessTest {
protected:
    explicit TableFixture(int width = 720, int height = 1280, bool returningPlayer = true, bool build = true,
                          bool leftHand = false)
        : HeadlessTest(width, height), rig(*engine, RigOptions(returningPlayer, leftHand)) {
        vt::Audio::Instance().ClearRecord();
        // The clips the table plays, so that their plays are recorded.
        for (const char* clip : {"deal", "win", "button_click", "put", "error"})
            if (!vt::Audio::Instance().Has(clip))
                vt::Audio::Instance().Add(clip, std::vector<int16_t>(64), 22050);
        vt::Random::Seed(20240115);
        if (build) Build();
    }
    // The scene, and its first frame (the table's start).
    void Build() { table = rig.Build(1); }

    // Seconds of frames at the fixed 60 per second.
    void Seconds(float s) { Frame(static_cast<int>(s * 60 + 0.5f)); }
    // After the table's start-up layout pass.
    void SettleStart() { Frame(30); }
    // Deals n by number and runs until the table is playable.
    void DealAndWait(int n) {
        rig.DealAndWait(n);
        ASSERT_EQ(GameData::Instance().state, GameState::Playing);
    }

    std::vector<rules::Card> ColumnValues(int c) const {
        std::vector<rules::Card> out;
        for (PokerCard* card : table->DealCardsTotalList[c]) out.push_back(card->Value());
        return out;
    }
    static std::vector<rules::Card> Cards(std::initializer_list<const char*> names) {
        std::vector<rules::Card> out;
        for (const char* n : names) out.push_back(*rules::ParseShortName(n));
        return out;
    }
    // Puts new cards at the end of a column, laid out and masked as after a move.
    void FillColumn(int c, const std::vector<rules::Card>& cards) {
        for (const rules::Card& v : cards) {
            PokerCard* card =
                table->MakeCard(table->View().DealAreaStorageTransforms[c], v.CardSuit, v.CardNumber);
            card->SetCardColumn(c);
            card->SetCardSize(PlayerData::Instance().GameOrientation > 2);
            table->DealCardsTotalList[c].push_back(card);
        }
        SyncModel(*table);
        table->CalcColumnSpaceAvg(c);
        table->RefreshColumnSite(c, true, 99, true, 0);
        table->RefreshAllColumnMask();
    }
    void FillTempCell(int i, rules::Card v) {
        PokerCard* card =
            table->MakeCard(table->View().TempAreaStorageTransforms[i], v.CardSuit, v.CardNumber);
        card->SetCardColumn(rules::TempCellPlace(i));
        card->SetPosition(table->View().cardTempbgground[i]->LocalPosition());
        table->TempAreaPokerCards[i] = card;
        SyncModel(*table);
    }
    void FillFoundation(int f, rules::Suit suit, int upTo) {
        for (int n = 1; n <= upTo; ++n) {
            PokerCard* card = table->MakeCard(table->View().CollectAreaStorageTransforms[f], suit, n);
            card->SetCardColumn(rules::FoundationPlace(f));
            card->SetPosition(table->EndPositionGet(f));
            table->CollectionCardsTotalList[f].push_back(card);
        }
        SyncModel(*table);
    }
    // Lays a position out as play would have left it (the old cards go).
    void LayOut(const rules::Position& p) {
        table->ClearLists();
        SyncModel(*table);
        for (int c = 0; c < rules::kColumnCount; ++c)
            FillColumn(c, std::vector<rules::Card>(p.Columns[c].begin(), p.Columns[c].end()));
        for (int i = 0; i < rules::kTempCellCount; ++i)
            if (!p.TempCells[i].Empty()) FillTempCell(i, p.TempCells[i]);
        for (int f = 0; f < rules::kFoundationCount; ++f)
            if (!p.Foundations[f].Empty())
                FillFoundation(f, p.Foundations[f].CardSuit, p.Foundations[f].CardNumber);
        table->RefreshAllColumnMask();
    }
    static std::string TextOf(const vt::Text* t) { return t ? t->GetText() : std::string("<none>"); }
    static bool Shown(const vt::Text* t) { return t && t->GetNode()->ActiveInHierarchy(); }

    // The store opens before the rig sets the table up on it, and closes after the rig goes.
    TempStore store;
    TableRig rig;
    NewGamePage* table = nullptr;

private:
    static TableRigOptions RigOptions(bool returningPlayer, bool leftHand) {
        TableRigOptions options;
        options.returningPlayer = returningPlayer;
        options.leftHand = leftHand;
        options.build = false;
        return options;
    }
};

}  // namespace vantile::testsupport
