// What every sheet is drawn with: a PDF written whole or not at all, text,
// and faces painted as the screen paints them, each face colour with a
// texture of its own so that a page printed in gray can still be answered.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "sheet_data.h"
#include "sheet_layout.h"
#include "texts/text_catalog.h"

namespace arkenta::sheets {

// Draws the pages in memory, then saves them through the file writer: a
// regular file is replaced whole or not at all, a FIFO or a device is
// written in place, a link is followed to its target.
bool write_pdf(const std::string& path, const Paper& paper,
               const std::string& title,
               const std::function<void(cairo_t*)>& draw_pages,
               std::string* error);
// The two halves of it: the pages drawn into PDF bytes (false, with cairo's
// reason, when they cannot be), and the bytes saved (false, with "cannot
// write PATH: why").
bool render_pdf(const Paper& paper, const std::string& title,
                const std::function<void(cairo_t*)>& draw_pages,
                std::string* pdf, std::string* why);
bool save_pdf(const std::string& path, const std::string& pdf,
              std::string* error);

// The sheets' font, regular and bold: it has a glyph for every letter of
// the catalogues (fonts-dejavu-core; a test holds it to them).
inline constexpr const char* SHEET_FONT = "DejaVu Sans";

enum class Align { LEFT, CENTRE, RIGHT };
// Text in DejaVu Sans with its baseline at y, in a gray from 0 (black) to 1.
void text(cairo_t* cr, double x, double y, const std::string& s, double size,
          bool bold = false, Align align = Align::LEFT, double gray = 0);
// The width of the text in that size, and the size at most `size` in which
// it fits `width`.
double text_width(cairo_t* cr, const std::string& s, double size, bool bold);
double fitting_size(cairo_t* cr, const std::string& s, double size, bool bold,
                    double width);
void set_rgb(cairo_t* cr, Rgb c);
void polygon_path(cairo_t* cr, const std::vector<Vec2>& p);
// Whether p lies inside the convex polygon.
bool inside(const std::vector<Vec2>& polygon, Vec2 p);
// Text on this colour reads better in white.
bool dark(Rgb c);
std::vector<Vec2> placed(const Placement& p, const std::vector<Vec3>& points);

// A page's heading: the title, lines under it, a text on the right (such as
// a line for the name), and a rule.
void header(cairo_t* cr, const Paper& paper, const std::string& title,
            const std::vector<std::string>& lines, const std::string& right);
// The line at the foot of a page: `left` and "page N of M".
void footer(cairo_t* cr, const Paper& paper, const std::string& left, int page,
            int pages);

// The texture drawn over each of the four face colours (red, green, light
// blue, yellow), named for the legend. The light gray around a patch stays
// plain.
constexpr int TEXTURE_COUNT = 4;
// Looked up with text() where the legend is drawn.
inline constexpr const char* TEXTURE_NAMES[TEXTURE_COUNT] = {
    // TRANSLATORS: the legend of a worksheet's face colours and textures.
    text_marker("red, hatched"), text_marker("green, dotted"),
    text_marker("blue, cross-hatched"), text_marker("yellow, lined")};
// Fills polygon with the colour of slot `texture` and draws its texture over
// it.
void fill_textured(cairo_t* cr, const std::vector<Vec2>& polygon, int texture);

// Paints one face as the screen does: filled, its patch, then (when asked)
// its outline in black; the coloured part carries its colour's texture.
// points: every stored point of face record f on the page.
void paint_face(cairo_t* cr, int type, int f, uint8_t code,
                const std::vector<Vec2>& points, int corners, bool outline);
void draw_flat_net(cairo_t* cr, const SolidData& solid, int colouring,
                   const Placement& p, bool outlines);

// A row of swatches, one for each face colour with its texture and name,
// starting at (x, y), its top left.
void draw_texture_legend(cairo_t* cr, double x, double y);

}  // namespace arkenta::sheets
