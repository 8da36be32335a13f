// Typesets the formula pictures: each formula's TeX becomes an SVG file of
// glyph outlines (MathJax, STIX Two math font), so the program needs no fonts
// to show them and Qt SVG draws them sharp at any pixel ratio.
//
// All formulas share one font size: the largest whole pixel size at which
// every formula, with its margins, fits the smallest canvas that shows it.
// The run stops with an error if that size would fall under 12 px.
//
// Each file carries the formula in words as its <title> (the program hands it
// to assistive technology) and its TeX source as its <desc>.
//
// Usage: node make_formulas.mjs FOLDER   (npm run formulas writes pictures/)

import {mathjax} from '@mathjax/src/js/mathjax.js';
import {TeX} from '@mathjax/src/js/input/tex.js';
import {SVG} from '@mathjax/src/js/output/svg.js';
import {liteAdaptor} from '@mathjax/src/js/adaptors/liteAdaptor.js';
import {RegisterHTMLHandler} from '@mathjax/src/js/handlers/html.js';
import '@mathjax/src/js/util/asyncLoad/esm.js';
import '@mathjax/src/js/input/tex/base/BaseConfiguration.js';
import '@mathjax/src/js/input/tex/ams/AmsConfiguration.js';
import {MathJaxStix2Font} from '@mathjax/mathjax-stix2-font/js/svg.js';

import {mkdirSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';

const MIN_FONT_PX = 12;
const MARGIN_PX = 2;   // clear space on every side of a formula

// file: the picture's file name without extension; canvas: the smallest
// canvas (width, height in px) that shows it; tex: the formula; words: the
// formula read aloud.
const formulas = [
  {
    file: 'helmholtz', canvas: [384, 24],
    tex: String.raw`A(\rho,T) = A_{\mathrm{base}}(\rho,T) + A_{\mathrm{res}}(\rho,T) + A_{\mathrm{id}}(T)`,
    words: 'A of rho and T equals A base of rho and T, plus A residual of rho and T, plus A ideal gas of T',
  },
  {
    file: 'pressure', canvas: [78, 41],
    tex: String.raw`P = -\left(\frac{\partial A}{\partial V}\right)_{\!T}`,
    words: 'P equals minus the partial derivative of A with respect to V at constant T',
  },
  {
    file: 'fuga1', canvas: [242, 24],
    tex: String.raw`\ln\varphi = (A - A^{\mathrm{id}})/RT + Z - 1 - \ln Z`,
    words: 'natural logarithm of phi equals A minus A of the ideal gas at the same T and V, divided by R T, '
         + 'plus Z, minus 1, minus the natural logarithm of Z',
  },
  {
    file: 'fuga2', canvas: [105, 41],
    tex: String.raw`\varphi = \frac{f}{P}`,
    words: 'phi equals f divided by P',
  },
  {
    file: 'fuga3', canvas: [70, 41],
    tex: String.raw`Z = \frac{PV}{RT}`,
    words: 'Z equals P V divided by R T',
  },
  {
    file: 'fuga4', canvas: [98, 47],
    tex: String.raw`f = P\,e^{\ln\varphi}`,
    words: 'f equals P times e to the power natural logarithm of phi',
  },
  {
    file: 'energy', canvas: [100, 18],
    tex: String.raw`U = A + TS`,
    words: 'U equals A plus T S',
  },
  {
    file: 'enthalpy', canvas: [83, 41],
    tex: String.raw`H = U + PV`,
    words: 'H equals U plus P V',
  },
  {
    file: 'entropy', canvas: [71, 40],
    tex: String.raw`S = -\left(\frac{\partial A}{\partial T}\right)_{\!V}`,
    words: 'S equals minus the partial derivative of A with respect to T at constant V',
  },
  {
    file: 'gibbs', canvas: [83, 41],
    tex: String.raw`G = A + PV`,
    words: 'G equals A plus P V',
  },
  {
    file: 'Cv', canvas: [103, 39],
    tex: String.raw`C_V = -T\left(\frac{\partial^2 A}{\partial T^2}\right)_{\!V}`,
    words: 'C V equals minus T times the second partial derivative of A with respect to T at constant V',
  },
  {
    file: 'Cp1', canvas: [170, 42],
    tex: String.raw`C_P = C_V - T\,\frac{(\partial P/\partial T)_V^2}{(\partial P/\partial V)_T}`,
    words: 'C P equals C V minus T times the square of the partial derivative of P with respect to T at constant V, '
         + 'divided by the partial derivative of P with respect to V at constant T',
  },
  {
    file: 'Cp2', canvas: [139, 44],
    tex: String.raw`\left(\frac{\partial P}{\partial T}\right)_{\!V} = -\frac{\partial^2 A}{\partial V\,\partial T}`,
    words: 'the partial derivative of P with respect to T at constant V equals '
         + 'minus the second partial derivative of A with respect to V and T',
  },
  {
    file: 'Cp3', canvas: [103, 42],
    tex: String.raw`\left(\frac{\partial P}{\partial V}\right)_{\!T} = -\frac{\partial^2 A}{\partial V^2}`,
    words: 'the partial derivative of P with respect to V at constant T equals '
         + 'minus the second partial derivative of A with respect to V',
  },
  {
    file: 'diel', canvas: [320, 78],
    tex: String.raw`\begin{array}{l}\begin{aligned}\varepsilon = 1 &+ (k_1/t)\,r + (k_2/t + k_3 + k_4 t)\,r^2\\`
       + String.raw`&+ (k_5/t + k_6 t + k_7 t^2)\,r^3\\`
       + String.raw`&+ (k_8/t^2 + k_9/t + k_{10})\,r^4\end{aligned}\\`
       + String.raw`t = T/(298.15\,\mathrm{K}),\quad r = \rho/(\mathrm{g\,cm^{-3}})\end{array}`,
    words: 'epsilon equals 1, plus k 1 over t, times r, plus k 2 over t plus k 3 plus k 4 t, times r squared, '
         + 'plus k 5 over t plus k 6 t plus k 7 t squared, times r cubed, '
         + 'plus k 8 over t squared plus k 9 over t plus k 10, times r to the fourth; '
         + 't is T over 298.15 kelvin, r is rho in grams per cubic centimetre',
  },
  {
    file: 'sound', canvas: [95, 58],
    tex: String.raw`w^2 = \frac{C_P}{C_V}\left(\frac{\partial P}{\partial\rho}\right)_{\!T}`,
    words: 'w squared equals C P over C V, times the partial derivative of P with respect to rho at constant T',
  },
  {
    file: 'joule', canvas: [82, 45],
    tex: String.raw`\mu = \left(\frac{\partial T}{\partial P}\right)_{\!H}`,
    words: 'mu equals the partial derivative of T with respect to P at constant H',
  },
  {
    file: 'visc1', canvas: [361, 65],
    tex: String.raw`\eta = \eta_0(T)\,\exp\biggl[\bar\rho \sum_{j=0}^{4}\sum_{k=0}^{5} B_{jk}\,`
       + String.raw`(\bar\rho - 1)^j \Bigl(\frac{1}{\bar T} - 1\Bigr)^{\!k}\,\biggr]`,
    words: 'eta equals eta 0 of T times the exponential of: rho bar times the sum over j from 0 to 4 and k from 0 to 5 '
         + 'of B j k, times rho bar minus 1 to the power j, times 1 over T bar minus 1 to the power k',
  },
  {
    file: 'visc2', canvas: [246, 58],
    tex: String.raw`\begin{gathered}\eta_0(T) = 10^{-6}\,\mathrm{Pa{\cdot}s}\,\sqrt{\bar T}\,\big/\textstyle\sum_{k=0}^{3} H_k\,\bar T^{-k}\\`
       + String.raw`\bar T = T/(647.28\,\mathrm{K}),\quad \bar\rho = \rho/(0.317763\,\mathrm{g\,cm^{-3}})\end{gathered}`,
    words: 'eta 0 of T equals 10 to the minus 6 pascal seconds times the square root of T bar, '
         + 'divided by the sum over k from 0 to 3 of H k times T bar to the minus k; '
         + 'T bar is T over 647.28 kelvin, rho bar is rho over 0.317763 grams per cubic centimetre',
  },
];

const xmlText = (s) => s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

async function typeset() {
  const adaptor = liteAdaptor();
  RegisterHTMLHandler(adaptor);
  const doc = mathjax.document('', {
    InputJax: new TeX({packages: ['base', 'ams']}),
    OutputJax: new SVG({fontCache: 'none', fontData: MathJaxStix2Font}),
  });
  const out = [];
  for (const f of formulas) {
    const node = await doc.convertPromise(f.tex, {display: true});
    const svg = adaptor.outerHTML(adaptor.firstChild(node));
    if (svg.includes('merror') || svg.includes('data-mjx-error'))
      throw new Error(`${f.file}: TeX error in ${f.tex}`);
    const [x, y, w, h] = svg.match(/viewBox="([^"]+)"/)[1].split(/\s+/).map(Number);
    // The body: everything inside the outer <svg>, drawn in black, without
    // MathJax's bookkeeping attributes.
    const body = svg.replace(/^<svg[^>]*>/, '').replace(/<\/svg>$/, '')
      .replace(/currentColor/g, '#000000')
      .replace(/\s(?:data-[\w-]+|class)="[^"]*"/g, '');
    if (/<svg|<use|<text/.test(body))
      throw new Error(`${f.file}: output needs SVG features the program does not rely on`);
    out.push({...f, box: {x, y, w, h}, body});
  }
  return out;
}

// The largest whole pixel size at which every formula fits its canvas.
function commonFontPx(typeset) {
  let px = Infinity;
  for (const f of typeset) {
    const [cw, ch] = f.canvas;
    const fit = Math.min((cw - 2 * MARGIN_PX) / (f.box.w / 1000), (ch - 2 * MARGIN_PX) / (f.box.h / 1000));
    px = Math.min(px, Math.floor(fit));
  }
  return px;
}

function pictureSvg(f, fontPx) {
  // viewBox units are thousandths of an em; the picture is a whole number of
  // pixels with the formula centred in it, at least MARGIN_PX from each edge.
  const unitsPerPx = 1000 / fontPx;
  const width = Math.ceil(f.box.w / unitsPerPx + 2 * MARGIN_PX);
  const height = Math.ceil(f.box.h / unitsPerPx + 2 * MARGIN_PX);
  const vw = width * unitsPerPx, vh = height * unitsPerPx;
  const vx = f.box.x - (vw - f.box.w) / 2, vy = f.box.y - (vh - f.box.h) / 2;
  const num = (v) => Number(v.toFixed(2));
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" `
    + `viewBox="${num(vx)} ${num(vy)} ${num(vw)} ${num(vh)}" role="img">\n`
    + `<title>${xmlText(f.words)}</title>\n`
    + `<desc>TeX: ${xmlText(f.tex)}</desc>\n`
    + `${f.body}\n</svg>\n`;
}

const folder = process.argv[2];
if (!folder) {
  console.error('usage: node make_formulas.mjs FOLDER');
  process.exit(2);
}
const done = await typeset();
const fontPx = commonFontPx(done);
if (fontPx < MIN_FONT_PX) {
  console.error(`formulas fit their canvases only under ${MIN_FONT_PX} px (at ${fontPx} px)`);
  process.exit(1);
}
mkdirSync(folder, {recursive: true});
for (const f of done) {
  writeFileSync(join(folder, `${f.file}.svg`), pictureSvg(f, fontPx));
  console.log(`${f.file}.svg`);
}
console.log(`font size ${fontPx} px`);
