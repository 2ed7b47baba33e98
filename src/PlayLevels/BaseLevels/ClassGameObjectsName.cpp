/*
 * Maps a body name to a generic class name through a fixed table, built on the first call and
 * searched by NameTableRow::lookup.
 */
#include "src/PlayLevels/BaseLevels/ClassGameObjectsName.h"

#include "src/PlayLevels/BaseLevels/NameTableRow.h"

std::string ClassGameObjectsName::getNameClass(const std::string& name) {
    using R = NameTableRow;
    // Contains rows accept any name with the key inside, Equals rows only the exact name: "t_pol2"
    // gives "ClassPol", while "t_box2" matches no row.
    static const std::vector<NameTableRow> rows = {
        {R::Contains, {"t_treugol"}, "ClassTriangle"},
        {R::Contains, {"t_shap"}, "ClassCircle"},
        {R::Contains, {"t_pol"}, "ClassPol"},
        {R::Equals, {"t_rect"}, "ClassBox"},
        {R::Equals, {"t_box"}, "ClassBox"},
        {R::Equals, {"t_circ"}, "ClassCircle"},
        {R::Equals, {"t_treug"}, "ClassTriangle"},
        {R::Contains, {"t_joint"}, "ClassJoint"},
        {R::Contains, {"t_peremychka"}, "ClassPeremychka"},
        {R::Contains, {"t_revolute"}, "ClassRevolute"},
        {R::Contains, {"pic_per"}, "ClassPerednik"},
        {R::Contains, {"pic_underper"}, "ClassUnderPerednik"},
        {R::Contains, {"picture"}, "ClassPicture"},
        {R::Contains, {"pic_hint"}, "ClassHint"},
    };
    return NameTableRow::lookup(rows, name);
}
