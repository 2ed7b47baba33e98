/*
 * Maps a body name to one of the game's own classes through a fixed table that is built once and
 * searched by NameTableRow::lookup. The tests are case-sensitive, and a specific key has to stand
 * below any more general key it contains.
 */
#include "src/PlayLevels/BaseLevels/ClassOwnObjectsByName.h"

#include "src/PlayLevels/BaseLevels/NameTableRow.h"

std::string ClassOwnObjectsByName::getNameClass(const std::string& name) {
    using R = NameTableRow;
    // "ratrat_run1" first matches "ratrat" and gets "ClassRatRun", then matches "ratrat_run"
    // further down and ends as "ClassRatCircle"; with those rows swapped it would stay a
    // "ClassRatRun". Short keys such as "arb" or "decor" match anywhere in a name, so a new name
    // must be checked against all rows. The Equals rows take exact names only: "t_tumb2" is listed
    // beside "t_tumb", while "t_tumb3" gives an empty result.
    static const std::vector<NameTableRow> rows = {
        {R::Equals, {"roll"}, "ClassStrikeCore"},
        // The older bomb projectile, placed only by documents made by hand.
        {R::Equals, {"coreBomb"}, "ClassBombCore"},
        {R::Contains, {"t_box_1"}, "ClassDoska"},
        {R::Contains, {"t_seif"}, "ClassMetal"},
        {R::Contains, {"t_stena"}, "ClassStena"},
        {R::Contains, {"t_treugD"}, "ClassKrysha"},
        {R::Contains, {"zveno"}, "ClassZveno"},
        {R::Contains, {"t_ppp"}, "ClassMultiShape"},
        {R::Contains, {"t_zemlya1"}, "ClassZemlya"},
        {R::Contains, {"ratrat"}, "ClassRatRun"},
        {R::Contains, {"ratrat2"}, "ClassRatRun"},
        {R::Contains, {"ratrat_run"}, "ClassRatCircle"},
        {R::Contains, {"t_knife"}, "ClassKnifes"},
        {R::Contains, {"t_fire"}, "ClassFire"},
        {R::Contains, {"t_stopSmoke"}, "ClassStopSmoke"},
        {R::Contains, {"t_stak"}, "ClassStakan"},
        {R::Contains, {"baza"}, "ClassPushka"},
        {R::Contains, {"arb"}, "ClassArbalet"},
        {R::Contains, {"t_bank"}, "ClassSteklLyap"},
        {R::Contains, {"myshelovka"}, "ClassMyshelovka"},
        {R::Contains, {"kastrul"}, "ClassMetal"},
        {R::Contains, {"kastul"}, "ClassMetal"},
        {R::Contains, {"kasltul"}, "ClassMetal"},
        {R::Contains, {"kryshka"}, "ClassKryshka"},
        {R::Contains, {"emkost"}, "ClassMetal"},
        {R::Contains, {"contPol"}, "ClassContPol"},
        {R::Contains, {"statH"}, "ClassStatHint"},
        {R::Equals,
         {"t_steklo", "t_stekloC", "t_telek", "t_anten", "t_vann", "t_kond", "t_stir", "t_unit", "t_holod", "t_lamp"},
         "ClassSteklThings"},
        {R::Equals, {"t_doska", "t_doskaC", "t_zerkalo", "t_stul", "t_taburet", "t_tumb", "t_tumb2", "t_shkaf"},
         "ClassDerevThings"},
        {R::Equals, {"t_metal", "t_metalC"}, "ClassMetal"},
        {R::Contains, {"decor"}, "ClassDecor"},
        {R::Contains, {"picStat"}, "ClassStatPic"},
    };
    return NameTableRow::lookup(rows, name);
}
