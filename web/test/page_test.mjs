// The page in Debian's headless Chromium: a gallery figure opened through the file picker, a
// point chosen and dragged with pointer events, the figure checked against the native dump of
// the same drag, traces that stay with the locus on, and the picture after a full redraw
// against orvanta-cli render of the same figure.
//   node page_test.mjs SITE_FOLDER NATIVE_CLI
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";
import { serve } from "./serve.mjs";
import { differences } from "./compare.mjs";

const site = path.resolve(process.argv[2]);
const nativeCli = path.resolve(process.argv[3]);
const here = path.dirname(fileURLToPath(import.meta.url));
const figureFile = path.join(here, "../../examples/midpoint_locus.ovw");
const DRAGGED = 4; // P, on the circle; the midpoint M leaves a trace
const TRACED = 5;

const { server, base } = await serve(site);

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures++;
}

const browser = await puppeteer.launch({
  executablePath: "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--disable-gpu", "--font-render-hinting=none"],
});
try {
  const page = await browser.newPage();
  page.on("pageerror", (e) => check(false, `no error in the page: ${e.message}`));
  await page.setViewport({ width: 1000, height: 720, deviceScaleFactor: 1 });
  await page.goto(base);
  await page.waitForFunction(() => window.orvanta?.ready);

  // Paints what the events so far changed, as the next animation frame would.
  const frame = () => page.evaluate(() => window.orvanta.flush());
  const figure = async () => JSON.parse(await page.evaluate(() => window.orvanta.app.figure()));
  const area = await page.$eval("#figure", (c) => {
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, width: Math.floor(r.width), height: Math.floor(r.height) };
  });
  const pixelOf = (x, y) => page.evaluate((x, y) => window.orvanta.app.toPixel(x, y), x, y);
  const clickAt = async ([c, r]) => {
    await page.mouse.click(area.left + c, area.top + r);
    await frame();
  };
  const clickMenu = async (...names) => {
    for (const name of names) {
      const button = await page.waitForSelector(`#menubar button[data-name="${name}"]`);
      await button.click();
    }
    await frame();
  };

  // Entries the classic window greys are greyed here too.
  const greyed = await page.$$eval("#menubar button:disabled", (bs) => bs.map((b) => b.dataset.name));
  check(["mnuNew", "mnuSave", "mnuDeformPts", "mnuConstruction", "mnuEdit"].every((n) => greyed.includes(n)) &&
    !greyed.includes("mnuLocusReset"), "the classic window's greyed entries are greyed");

  // Opened through the file picker, as "例の読み込み" of the File menu asks for it.
  const [chooser] = await Promise.all([page.waitForFileChooser(), clickMenu("mnuFile", "mnuLoad")]);
  await chooser.accept([figureFile]);
  await page.waitForFunction(() => window.orvanta.app.panel(2) === "midpoint_locus.ovw");
  await frame();
  check(true, "the figure opens through the file picker");

  // Choosing: a click starts "1点を動かす", a click on P offers it, a second one confirms it.
  const loaded = await figure();
  const p = await pixelOf(loaded.points[DRAGGED - 1][0], loaded.points[DRAGGED - 1][1]);
  await clickAt([20, 20]);
  await clickAt(p);
  await clickAt(p);
  check(await page.evaluate(() => window.orvanta.app.dragPoint()) === DRAGGED, "P is chosen to drag");

  // A drag with pointer events; every position the page passed on is replayed natively.
  const drag = async (path) => {
    await page.mouse.move(area.left + path[0][0], area.top + path[0][1]);
    await page.mouse.down();
    for (const [c, r] of path.slice(1)) await page.mouse.move(area.left + c, area.top + r);
    await page.mouse.up();
    await frame();
  };
  const arc = (from, to, n) => Array.from({ length: n }, (_, k) => {
    const t = from + ((to - from) * k) / (n - 1);
    return [Math.round(area.width / 2 - 100 + 150 * Math.cos(t)), Math.round(area.height / 2 - 150 * Math.sin(t))];
  });
  await page.evaluate(() => (window.orvanta.pointerLog.length = 0));
  await drag(arc(2.5, 1.5, 8));
  const firstSteps = await page.evaluate(() =>
    window.orvanta.pointerLog.map(([c, r]) => window.orvanta.app.toWorld(c, r)));
  const dragArgs = (steps) => steps.flatMap(([x, y]) => ["--drag", `${DRAGGED}`, `${x}`, `${y}`]);
  const size = ["--size", `${area.width}x${area.height}`];
  const dump = (actions) => JSON.parse(execFileSync(nativeCli, ["dump", figureFile, ...size, ...actions], { encoding: "utf8" }));
  const sameFigure = (native, mine) => differences(
    { points: native.points.map((q) => [q.x, q.y, q.chk]), lines: native.lines.map((l) => [...l.p1, ...l.p2, l.chk]),
      circles: native.circles.map((c) => [...c.center, c.radius, c.chk]), numbers: native.numbers.map((n) => n.value) },
    mine);
  let diff = sameFigure(dump(dragArgs(firstSteps)), await figure());
  check(firstSteps.length >= 8 && diff.length === 0, `the dragged figure equals the native dump ${diff.join("; ")}`);

  // Arrow keys step the chosen point as the window's do.
  await page.keyboard.press("ArrowLeft");
  await page.keyboard.press("ArrowLeft");
  await page.keyboard.press("ArrowUp");
  await frame();
  const keys = ["left", "left", "up"].flatMap((k) => ["--key", `${DRAGGED}`, k]);
  diff = sameFigure(dump([...dragArgs(firstSteps), ...keys]), await figure());
  check(diff.length === 0, `arrow-key steps equal the native dump ${diff.join("; ")}`);
  firstSteps.keys = keys;

  // With the locus on, M's old positions stay on screen through further steps.
  await clickMenu("mnuLocus", "mnuLocusSW", "mnuLocusOn");
  const before = await figure();
  const m0 = await pixelOf(before.points[TRACED - 1][0], before.points[TRACED - 1][1]);
  await page.evaluate(() => (window.orvanta.pointerLog.length = 0));
  await drag(arc(1.5, 0.2, 10));
  const traced = async ([c, r]) => page.$eval("#traces", (canvas, c, r) => {
    const d = canvas.getContext("2d").getImageData(Math.round(c) - 6, Math.round(r) - 6, 13, 13).data;
    for (let i = 0; i < d.length; i += 4) if (d[i + 3] > 128) return true; // painted on the kept layer
    return false;
  }, c, r);
  const m1 = await figure();
  const m1px = await pixelOf(m1.points[TRACED - 1][0], m1.points[TRACED - 1][1]);
  await drag(arc(0.2, -0.6, 6));
  check(await traced(m0) && await traced(m1px), "traces stay after further steps");
  const allSteps = await page.evaluate(() =>
    window.orvanta.pointerLog.map(([c, r]) => window.orvanta.app.toWorld(c, r)));
  const lociActions = [...dragArgs(firstSteps), ...firstSteps.keys, "--locus", "on", ...dragArgs(allSteps)];
  diff = sameFigure(dump(lociActions), await figure());
  check(diff.length === 0, `the figure after the locus steps equals the native dump ${diff.join("; ")}`);

  // After a full redraw ("標準に戻す"), the picture against orvanta-cli render: probes on the
  // native picture's strokes and marks must find ink near them in the page, and probes in its
  // open background must find background, within what antialiasing moves.
  await clickMenu("mnuZom", "mnuZoomDefault");
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "orvanta-page-"));
  const png = path.join(scratch, "native.png");
  execFileSync(nativeCli, ["render", figureFile, "-o", png, ...size, ...lociActions, "--zoom", "default"]);
  const shot = await (await page.$("#figure")).screenshot({ encoding: "base64" });
  // ORVANTA_KEEP=FILE.png keeps the page's picture and the native one beside it, for a look.
  if (process.env.ORVANTA_KEEP) fs.writeFileSync(process.env.ORVANTA_KEEP, Buffer.from(shot, "base64"));
  if (process.env.ORVANTA_KEEP) fs.copyFileSync(png, process.env.ORVANTA_KEEP + ".native.png");
  const result = await page.evaluate(async (nativeUrl, pageUrl) => {
    const pixels = async (url) => {
      const img = new Image();
      img.src = url;
      await img.decode();
      const c = document.createElement("canvas");
      c.width = img.width;
      c.height = img.height;
      const x = c.getContext("2d");
      x.drawImage(img, 0, 0);
      return x.getImageData(0, 0, img.width, img.height);
    };
    const a = await pixels(nativeUrl), b = await pixels(pageUrl);
    const ink = (im, x, y) => {
      const i = (y * im.width + x) * 4;
      return Math.abs(im.data[i] - 192) + Math.abs(im.data[i + 1] - 192) + Math.abs(im.data[i + 2] - 192) > 60;
    };
    const near = (im, x, y, r, want) => {
      for (let dy = -r; dy <= r; dy++)
        for (let dx = -r; dx <= r; dx++) {
          const xx = x + dx, yy = y + dy;
          if (xx >= 0 && yy >= 0 && xx < im.width && yy < im.height && ink(im, xx, yy) === want) return true;
        }
      return false;
    };
    let inkProbes = 0, inkMissed = 0, openProbes = 0, openInked = 0;
    for (let y = 3; y < a.height - 3; y++)
      for (let x = 3; x < a.width - 3; x++) {
        if (ink(a, x, y)) {
          if ((x * 7 + y * 13) % 5) continue; // every fifth ink pixel is a probe
          inkProbes++;
          if (!near(b, x, y, 2, true)) inkMissed++;
        } else if (x % 6 === 0 && y % 6 === 0 && !near(a, x, y, 3, true)) {
          openProbes++;
          if (ink(b, x, y)) openInked++;
        }
      }
    return { size: [a.width, a.height, b.width, b.height], inkProbes, inkMissed, openProbes, openInked };
  }, `data:image/png;base64,${fs.readFileSync(png).toString("base64")}`, `data:image/png;base64,${shot}`);
  fs.rmSync(scratch, { recursive: true });
  console.log(`     probes: ${JSON.stringify(result)}`);
  check(result.size[0] === result.size[2] && result.size[1] === result.size[3], "the pictures have one size");
  check(result.inkProbes > 200 && result.inkMissed <= result.inkProbes * 0.03,
    "the page has ink wherever orvanta-cli render has strokes, marks and text");
  check(result.openProbes > 1000 && result.openInked <= result.openProbes * 0.01,
    "the page's background is clear where orvanta-cli render's is");

  // A tablet: ?file= opens the figure, the canvas has the device's pixels, and a finger
  // chooses and drags a point.
  const tablet = await browser.newPage();
  await tablet.setViewport({ width: 800, height: 600, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  await tablet.goto(`${base}?file=examples/midpoint_locus.ovw`);
  await tablet.waitForFunction(() => window.orvanta?.ready);
  const dims = await tablet.$eval("#figure", (c) => [c.width, c.height, c.clientWidth, c.clientHeight]);
  check(dims[0] === 2 * dims[2] && dims[1] === 2 * dims[3], `the canvas has twice the CSS pixels ${dims}`);
  const tabletArea = await tablet.$eval("#figure", (c) => { const r = c.getBoundingClientRect(); return [r.left, r.top]; });
  const start = JSON.parse(await tablet.evaluate(() => window.orvanta.app.figure()));
  const tp = await tablet.evaluate((x, y) => window.orvanta.app.toPixel(x, y), ...start.points[DRAGGED - 1].slice(0, 2));
  const tap = async (c, r) => {
    await tablet.touchscreen.tap(tabletArea[0] + c, tabletArea[1] + r);
    await tablet.evaluate(() => window.orvanta.flush());
  };
  await tap(10, 10);
  await tap(tp[0] + 6, tp[1] - 5); // a finger lands beside the point
  await tap(tp[0] - 4, tp[1] + 7);
  await tablet.evaluate(() => (window.orvanta.pointerLog.length = 0));
  await tablet.touchscreen.touchStart(tabletArea[0] + tp[0], tabletArea[1] + tp[1]);
  for (let k = 1; k <= 5; k++) await tablet.touchscreen.touchMove(tabletArea[0] + tp[0] + 12 * k, tabletArea[1] + tp[1] - 9 * k);
  await tablet.touchscreen.touchEnd();
  await tablet.evaluate(() => window.orvanta.flush());
  const fingerSteps = await tablet.evaluate(() => window.orvanta.pointerLog.map(([c, r]) => window.orvanta.app.toWorld(c, r)));
  const tabletSize = ["--size", `${dims[2]}x${dims[3]}`];
  const native = JSON.parse(execFileSync(nativeCli, ["dump", figureFile, ...tabletSize, ...dragArgs(fingerSteps)], { encoding: "utf8" }));
  diff = sameFigure(native, JSON.parse(await tablet.evaluate(() => window.orvanta.app.figure())));
  check(fingerSteps.length >= 6 && await tablet.evaluate(() => window.orvanta.app.dragPoint()) === DRAGGED && diff.length === 0,
    `a finger chooses and drags the point as the native dump does ${diff.join("; ")}`);
} finally {
  await browser.close();
  server.close();
}
console.log(failures ? `${failures} page checks failed` : "the page passes");
process.exit(failures ? 1 : 0);
