/*
 * Registers the interface classes, from controls and containers to buttons, themes and style
 * boxes, with the class database the caller passes in. The properties themselves are described in
 * the EG_REGISTER_CLASS block beside a class's code, so this function only lists types. A new
 * interface class needs its header above and a line here to be registered along with the others.
 */
#include "engine/ui/ui_types.hpp"

#include "engine/core/class_db.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/center_container.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/flat_style_box.hpp"
#include "engine/ui/grid_container.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/margin_container.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/panel_container.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/texture_button.hpp"
#include "engine/ui/texture_rect.hpp"
#include "engine/ui/texture_style_box.hpp"
#include "engine/ui/theme.hpp"

namespace eg {

void register_ui_types(ClassDB& db) {
    db.register_class<Control>();
    db.register_class<Container>();
    db.register_class<CenterContainer>();
    db.register_class<MarginContainer>();
    db.register_class<BoxContainer>();
    db.register_class<HBoxContainer>();
    db.register_class<VBoxContainer>();
    db.register_class<GridContainer>();
    db.register_class<PanelContainer>();
    db.register_class<ScrollContainer>();
    db.register_class<Range>();
    db.register_class<ScrollBar>();
    db.register_class<HScrollBar>();
    db.register_class<VScrollBar>();
    db.register_class<ColorRect>();
    db.register_class<Panel>();
    db.register_class<TextureRect>();
    db.register_class<Label>();
    db.register_class<BaseButton>();
    db.register_class<Button>();
    db.register_class<TextureButton>();
    db.register_class<Theme>();
    // StyleBox is listed before the three kinds that the theme loader can create: empty, flat and
    // texture.
    db.register_class<StyleBox>();
    db.register_class<EmptyStyleBox>();
    db.register_class<FlatStyleBox>();
    db.register_class<TextureStyleBox>();
}

}  // namespace eg
