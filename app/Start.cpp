#include "Start.h"

#include "Selection.h"

#include <QLabel>
#include <QPushButton>

using namespace Kit;

namespace {

const Control table[] = {
    {.kind = Kind::Canvas, .name = "Canvas2", .left = 0, .top = 0, .width = 354, .height = 74, .text = "Logo10.jpg"},
    {.kind = Kind::Label, .name = "Label1", .left = 385, .top = 28, .width = 125, .height = 20, .text = "modification 05/2025", .pt = 12, .flags = MultiLine},
    {.kind = Kind::Line, .name = "Line1", .left = 0, .top = 73, .width = 530, .height = 0, .colour = "#000000", .thickness = 2},
    {.kind = Kind::Label, .name = "StaticText3", .left = 210, .top = 105, .width = 130, .height = 30, .text = "Varnel DIZ", .pt = 24, .flags = MultiLine},
    {.kind = Kind::Label, .name = "StaticText2", .left = 177, .top = 145, .width = 215, .height = 25, .text = "Software Package Hydrana", .pt = 18},
    {.kind = Kind::Label, .name = "StaticText8", .left = 20, .top = 190, .width = 490, .height = 40,
     .text = "L. Haar, J.S. Gallagher, G.S. Kell (1984) NBS/NRC Steam Tables. Hemisphere Publishing Corporation, Washington DC.", .pt = 12, .flags = MultiLine},
    {.kind = Kind::Label, .name = "StaticText9", .left = 180, .top = 250, .width = 180, .height = 20, .text = "Fluid system: pure H2O", .pt = 16},
    {.kind = Kind::Label, .name = "StaticText10", .left = 145, .top = 290, .width = 300, .height = 20, .text = "Unified Helmholtz Energy Function:", .pt = 16},
    {.kind = Kind::Canvas, .name = "Canvas1", .left = 75, .top = 320, .width = 384, .height = 24, .text = "helmholtz.JPG"},
    {.kind = Kind::Label, .name = "StaticText11", .left = 20, .top = 364, .width = 455, .height = 40,
     .text = "Limits:\n0 - 1000 \u00B0C (extended 260 - 2500 K), maximum 1500 MPa (extended to 3000 MPa)", .pt = 12, .flags = MultiLine},
    {.kind = Kind::PushButton, .name = "continue1", .left = 435, .top = 410, .width = 75, .height = 30, .text = "next", .pt = 14, .flags = Default},
};

} // namespace

const WindowDesign Start::design = {"Start", "Start", 530, 460};

ControlTable Start::controlTable() { return table; }

Start::Start() : Window(design, table)
{
    connect(controls_.button("continue1"), &QPushButton::clicked, this, &Start::continue1_Action);
    // The subtitle is drawn a little wider than its label at its design size.
    fitText(controls_.label("StaticText2"), 18);
}

void Start::continue1_Action()
{
    Kit::open<Selection>();
}
