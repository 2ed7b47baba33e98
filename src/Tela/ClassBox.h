#pragma once
// A plain box body of the document's size (body names exactly "t_rect" or "t_box").
#include "src/Tela/ClassBaseBody.h"

class ClassBox : public ClassBaseBody {
public:
    using ClassBaseBody::ClassBaseBody;
    void createPhysicShape() override;
};
