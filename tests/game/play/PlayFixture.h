#pragma once
// The level framework without the gameplay kinds: a small art library of its own and a level that
// logs its passes, on the stage of a headless runtime.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/app/Runtime.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/display/Stage.h"
#include "runtime/services/Settings.h"
#include "runtime/services/XmlDocument.h"
#include "src/PlayLevels/BaseLevels/ClassLayers.h"
#include "src/PlayLevels/BaseLevels/PlayArt.h"
#include "src/Tela/ClassBaseBody.h"
#include "src/Tela/ClassPol.h"
#include "src/Tela/ClassStatPic.h"
#include "src/Tela/Hints/ClassControlHint.h"
#include "src/Tela/Hints/ClassStatHint.h"
#include "src/program/ScratchFolder.h"
#include "src/shell/ClassFlags.h"
#include "src/shell/ClassSetDataGame.h"
#include "support/LevelObjects.h"

inline const char* kFixtureArt = R"(<library name="fixture">
  <clip name="dot"><shape><circle cx="0" cy="0" r="1" fill="#000"/></shape></clip>
  <clip name="konturB"><shape><rect x="-10" y="-5" w="20" h="10" fill="#f00"/></shape></clip>
  <clip name="konturC"><shape><circle cx="0" cy="0" r="10" fill="#f00"/></shape></clip>
  <clip name="konturT"><shape><rect x="-15" y="-10" w="30" h="20" fill="#f00"/></shape></clip>
  <clip name="pic_mark1"><shape><rect x="-2" y="-2" w="4" h="4" fill="#0f0"/></shape></clip>
  <clip name="t_pol"><shape><rect x="-50" y="-10" w="100" h="20" fill="#a86a34"/></shape></clip>
  <clip name="t_shap"><shape><circle cx="0" cy="0" r="25" fill="#a86a34"/></shape></clip>
  <clip name="t_treugol"><shape><polygon points="0,-20 20,20 -20,20" fill="#a86a34"/></shape></clip>
  <clip name="t_box"><shape><rect x="-10" y="-10" w="20" h="20" fill="#888"/></shape></clip>
  <clip name="t_ppp_poly">
    <shape><rect x="-50" y="-50" w="100" h="100" fill="#ccc"/></shape>
    <place use="dot" name="m1_1" x="-40" y="-40"/><place use="dot" name="m1_2" x="40" y="-40"/>
    <place use="dot" name="m1_3" x="40" y="40"/><place use="dot" name="m1_4" x="-40" y="40"/>
    <place use="dot" name="m1_6" x="0" y="0"/>
    <place use="dot" name="m2_1" x="0" y="-10"/><place use="dot" name="m2_2" x="10" y="10"/>
    <place use="dot" name="m2_3" x="-10" y="10"/>
  </clip>
  <clip name="t_ppp_kontur">
    <shape><rect x="-50" y="-50" w="100" h="100" fill="#ccc"/></shape>
    <place use="konturB" name="b" x="5" y="0"/>
    <place use="konturC" name="c" x="20" y="10"/>
    <place use="konturT" name="t" x="30" y="30"/>
    <place use="pic_mark1" name="pm" x="0" y="0"/>
  </clip>
  <clip name="t_ppp_bad">
    <shape><rect x="-50" y="-50" w="100" h="100" fill="#ccc"/></shape>
    <place use="dot" name="m1_1" x="0" y="0"/><place use="dot" name="m1_2" x="10" y="0"/>
    <place use="dot" name="m1_3" x="20" y="0"/>
    <place use="dot" name="m2_1" x="0" y="0"/><place use="dot" name="m2_2" x="10" y="0"/>
    <place use="dot" name="m3_1" x="-1" y="-1"/><place use="dot" name="m3_2" x="1" y="-1"/>
    <place use="dot" name="m3_3" x="2" y="0"/><place use="dot" name="m3_4" x="1" y="1"/>
    <place use="dot" name="m3_5" x="-1" y="1"/><place use="dot" name="m3_6" x="-2" y="0"/>
    <place use="dot" name="m3_7" x="-1.5" y="-0.5"/><place use="dot" name="m3_8" x="-1.5" y="0.5"/>
    <place use="dot" name="m3_9" x="0" y="2"/>
  </clip>
  <clip name="piece"><shape><rect x="-5" y="-5" w="10" h="10" fill="#6fb0c4"/></shape></clip>
  <clip name="t_ppp_glass" frames="2">
    <layer><key frame="1"><shape><rect x="-20" y="-20" w="40" h="40" fill="#bfe6f0"/></shape></key><key frame="2"/></layer>
    <layer><key frame="2" use="piece" name="p1" x="-10" y="-10"/></layer>
    <layer><key frame="2" use="piece" name="p2" x="10" y="-10"/></layer>
    <layer><key frame="2" use="piece" name="p3" x="-10" y="10"/></layer>
    <layer><key frame="2" use="piece" name="p4" x="10" y="10"/></layer>
  </clip>
  <clip name="look" frames="2">
    <layer><key frame="1"><shape><rect x="-10" y="-10" w="20" h="20" fill="#f00"/></shape></key>
      <key frame="2"><shape><rect x="-10" y="-10" w="20" h="20" fill="#00f"/></shape></key></layer>
  </clip>
  <clip name="decor1"><place use="look" name="l"/></clip>
  <clip name="picStat1"><place use="look" name="l"/></clip>
  <clip name="picStat12"><shape><rect x="-10" y="-10" w="20" h="20" fill="#0f0"/></shape></clip>
  <clip name="picStat14"><shape><rect x="-10" y="-10" w="20" h="20" fill="#0f0"/></shape></clip>
  <clip name="statH" frames="5"><shape><rect x="-10" y="-10" w="20" h="20" fill="#0f0"/></shape></clip>
  <clip name="pic_hint" frames="3"><shape><rect x="-10" y="-10" w="20" h="20" fill="#ff0"/></shape>
    <place use="dot" name="mark"/></clip>
  <clip name="pic_hint4" frames="3"><shape><rect x="-10" y="-10" w="20" h="20" fill="#ff0"/></shape></clip>
  <clip name="derevo"><shape><rect x="0" y="0" w="700" h="470" fill="#c8894a"/></shape></clip>
  <clip name="chees" frames="4"><shape><rect x="0" y="0" w="800" h="200" fill="#7a5232"/></shape></clip>
  <clip name="t_zemlya1"><shape><rect x="-50" y="-10" w="100" h="20" fill="#7a5232"/></shape></clip>
  <clip name="part" frames="2" base="ClassPart"><shape><rect x="0" y="0" w="5" h="5" fill="#000"/></shape></clip>
  <clip name="t_box_parts"><shape><rect x="-10" y="-10" w="20" h="20" fill="#888"/></shape><place use="part" name="head"/></clip>
  <clip name="plashka"><shape><rect x="0" y="0" w="200" h="30" fill="#f6ead2"/></shape></clip>
  <clip name="fon_1"><shape><rect x="0" y="0" w="690" h="460" fill="#dde"/></shape></clip>
</library>)";

// A level that runs like the play level: the base pass, and on the first frame three more nested
// passes; then the keys once more. It logs the steps of each pass. Its document comes the game's
// way, from the local store's slot of its level number.
class TestLevel : public ClassLayers {
public:
    std::vector<std::string> log;
    int countFirstUpdates = 3;
    int passes = 0;

    void update() override {
        ++passes;
        log.push_back("pass");
        ClassLayers::update();
        if (--countFirstUpdates >= 0) update();
        log.push_back("keys2");
    }
    void checkKeys() override { log.push_back("keys"); }
    void addNewGameObjects() override {
        log.push_back("append");
        ClassLayers::addNewGameObjects();
    }
};

// An object that logs its updates into its level's log.
class Probe : public ClassBaseGameObject {
public:
    Probe(std::string label, std::vector<std::string>* log) : ClassBaseGameObject(""), label_(std::move(label)), log_(log) {}
    void update() override {
        log_->push_back("update " + label_);
        ++updates;
        if (onUpdate) onUpdate(*this);
        ClassBaseGameObject::update();
    }
    int updates = 0;
    std::function<void(Probe&)> onUpdate;

private:
    std::string label_;
    std::vector<std::string>* log_;
};

// The framework's levels on the stage of a headless runtime, each frame stepped by the runtime (input,
// timelines, the frame broadcast that runs the level's pass), on a scratch store and the art above.
class PlayFixture : public ::testing::Test, protected LevelObjects {
protected:
    void SetUp() override {
        rt::Settings::set(rt::Settings::STORE_FOLDER, store_.path());
        art_ = rt::ArtLibrary::parse(kFixtureArt);
        for (auto lib : {PlayArt::Library::Game, PlayArt::Library::PlayField, PlayArt::Library::Background})
            PlayArt::setLibrary(lib, art_);
        runtime_ = std::make_unique<rt::Runtime>();
    }
    void TearDown() override {
        dropLevel();
        EXPECT_TRUE(ClassBaseBody::arrObject.empty());
        EXPECT_TRUE(ClassPol::arrPols.empty());
        EXPECT_TRUE(ClassStatPic::list().empty());
        EXPECT_TRUE(ClassStatHint::arrStatHint.empty());
        EXPECT_TRUE(ClassControlHint::arrHints.empty());
        EXPECT_EQ(ClassBasePhysicLevel::world(), nullptr);
        runtime_.reset();
        for (auto lib : {PlayArt::Library::Game, PlayArt::Library::PlayField, PlayArt::Library::Background})
            PlayArt::setLibrary(lib, nullptr);
    }

    // Builds a level from the bodies (and setting) inside one `jopa`, stored in the slot of its
    // level number (level 0 is the editor's working level; another number is read from its slot
    // with the built-in set switched off), and puts it on the stage.
    TestLevel& build(const std::string& inner, const std::string& fon = "1", int number = 0) {
        TestLevel& l = buildOffStage(inner, fon, number);
        runtime_->stage().addChild(level);
        return l;
    }
    TestLevel& buildOffStage(const std::string& inner, const std::string& fon = "1", int number = 0) {
        dropLevel();
        std::string reason;
        auto doc = rt::XmlDocument::parse(document(inner, fon), &reason);
        EXPECT_TRUE(doc) << reason;
        if (doc) ClassSetDataGame::saveXMLLevelToShara(*doc, number);
        if (number != 0) ClassFlags::isLevelsFromCode = false;
        ClassSetDataGame::tekLevel = number;
        level = std::make_shared<TestLevel>();
        level->build();
        return *level;
    }
    // The level destroyed and taken off the stage.
    void dropLevel() {
        if (!level) return;
        level->destroy();
        if (level->parent()) level->parent()->removeChild(level.get());
        level.reset();
    }

    // Displayed frames: the first runs the level's four passes, every later one a pass.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) runtime_->step();
    }
    rt::Runtime& runtime() { return *runtime_; }

    std::shared_ptr<const rt::ArtLibrary> art_;
    std::shared_ptr<TestLevel> level;

private:
    ScratchFolder store_{"rats-test"};
    std::unique_ptr<rt::Runtime> runtime_;
};
