/*
 * Holds the default styles as one block of CSS text, which the web view loads into its litehtml
 * context when it is constructed, before any page is built.
 */
#include "platform/desktop/webview/MasterStyle.h"

namespace tw::platform::desktop::webview {

// The pointer is to a string literal, which lives as long as the program: callers neither free it
// nor need to copy it.
const char* MasterStyle() {
  // All between the raw string's delimiters goes to the CSS parser, so notes inside must be CSS
  // comments. An element without a display rule, such as span, stays inline, the CSS initial
  // value. Margins in em follow the element's own font size: in 16 pixel text an h1 is 32 pixels
  // high with margins of about 21. The nested list rules name two or three elements and so outrank
  // the plain ul and ol rules, wherever they stand.
  return R"css(
html { display: block; position: relative; width: 100%; }
head, script, style, title, meta, link, base, template, noembed, param, datalist { display: none; }
body { display: block; margin: 8px; line-height: 1.4; color: #1b1b1b; background: #ffffff; }

address, article, aside, blockquote, center, details, dialog, dir, div, dl, dt, fieldset,
figcaption, figure, footer, form, header, hgroup, hr, legend, main, menu, nav, ol, p, pre,
section, summary, ul, noscript { display: block; }

h1, h2, h3, h4, h5, h6 { display: block; font-weight: bold; }
h1 { font-size: 2em; margin-top: 0.67em; margin-bottom: 0.67em; }
h2 { font-size: 1.5em; margin-top: 0.83em; margin-bottom: 0.83em; }
h3 { font-size: 1.17em; margin-top: 1em; margin-bottom: 1em; }
h4 { margin-top: 1.33em; margin-bottom: 1.33em; }
h5 { font-size: 0.83em; margin-top: 1.67em; margin-bottom: 1.67em; }
h6 { font-size: 0.67em; margin-top: 2.33em; margin-bottom: 2.33em; }

p, dl, figure, blockquote, pre, fieldset { margin-top: 1em; margin-bottom: 1em; }
blockquote, figure { margin-left: 40px; margin-right: 40px; }
center { text-align: center; }
address, cite, dfn, em, i, var { font-style: italic; }
b, strong, th, dt { font-weight: bold; }
big { font-size: larger; }
small, sub, sup { font-size: smaller; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
pre, code, kbd, samp, tt, xmp { font-family: monospace; }
pre, xmp { white-space: pre; }
mark { background-color: #fff2a8; }

a { color: #1a5fb4; text-decoration: underline; cursor: pointer; }

ul, ol, menu, dir { margin-top: 1em; margin-bottom: 1em; padding-left: 40px; }
ul, menu, dir { list-style-type: disc; }
ol { list-style-type: decimal; }
ul ul, ol ul { list-style-type: circle; }
ul ul ul, ol ul ul, ol ol ul, ul ol ul { list-style-type: square; }
ul ul, ul ol, ol ol, ol ul { margin-top: 0; margin-bottom: 0; }
li { display: list-item; }
dd { display: block; margin-left: 40px; }

hr { margin: 0.5em auto; border-style: solid; border-width: 1px 0 0 0; border-color: #b8b8b8; }

table { display: table; border-collapse: separate; border-spacing: 2px; }
caption { display: table-caption; text-align: center; }
thead { display: table-header-group; }
tbody { display: table-row-group; }
tfoot { display: table-footer-group; }
tr { display: table-row; }
col { display: table-column; }
colgroup { display: table-column-group; }
td, th { display: table-cell; padding: 1px; vertical-align: middle; }
th { text-align: center; }

img { display: inline-block; }
input, button, select, textarea { display: inline-block; border: 1px solid #8a8a8a;
  padding: 1px 4px; background-color: #f4f4f4; }
)css";
}

}  // namespace tw::platform::desktop::webview
