// The web edition's speed and size in Debian's headless Chromium: load to interactive, a drag
// step with its drawing at a 1280x1024 drawing area, and the gzipped size of what is fetched.
//   node web_bench.mjs SITE_FOLDER
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import puppeteer from "puppeteer-core";
import { serve } from "./serve.mjs";

const site = path.resolve(process.argv[2]);
const { server, base } = await serve(site);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const gz = (f) => zlib.gzipSync(fs.readFileSync(path.join(site, f)), { level: 9 }).length;
const code = ["orvanta.wasm", "orvanta.js", "orvanta-page.js"];
const page = ["index.html", "orvanta.css"];
const codeKb = code.reduce((s, f) => s + gz(f), 0) / 1024;
const allKb = codeKb + page.reduce((s, f) => s + gz(f), 0) / 1024;

const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true,
  args: ["--no-sandbox", "--disable-gpu"] });
const tab = await browser.newPage();
await tab.setViewport({ width: 1280, height: 1024 });
await tab.goto(base);
await tab.waitForFunction(() => window.orvanta?.ready);
const bars = await tab.evaluate(() => window.innerHeight - document.getElementById("figure").clientHeight);
await tab.setViewport({ width: 1280, height: 1024 + bars });

const loads = [];
for (let i = 0; i < 7; i++) {
  await tab.goto(`${base}?file=examples/euler_line.ovw&run=${i}`);
  await tab.waitForFunction(() => window.orvanta?.ready);
  loads.push(await tab.evaluate(() => performance.now()));
}

const rows = [];
for (const [figure, point, locus] of [["euler_line", 1, false], ["midpoint_locus", 4, true],
  ["nine_point_circle", 1, false]]) {
  await tab.goto(`${base}?file=examples/${figure}.ovw`);
  await tab.waitForFunction(() => window.orvanta?.ready);
  const r = await tab.evaluate(async (point, locus) => {
    const o = window.orvanta;
    const app = o.app;
    const area = document.getElementById("figure");
    if (locus) app.runCommand(11); // the menu's "On"
    app.mousePressed(1, 10, 10); // "1点を動かす"
    for (let k = 1; k < point; k++) app.keyPressed(40);
    app.keyPressed(13);
    o.flush();
    const w = area.clientWidth, h = area.clientHeight;
    const times = [];
    for (let k = 0; k < 600; k++) {
      const t = (k / 600) * 2 * Math.PI;
      const t0 = performance.now();
      app.mouseMoved(1, w / 2 + 0.3 * w * Math.cos(t), h / 2 + 0.3 * h * Math.sin(t));
      o.flush();
      times.push(performance.now() - t0);
      if (k % 50 === 0) await new Promise((r) => requestAnimationFrame(r));
    }
    const mean = times.reduce((a, b) => a + b, 0) / times.length;
    times.sort((a, b) => a - b);
    return { size: [w, h], mean, p95: times[570], dragPoint: app.dragPoint() };
  }, point, locus);
  rows.push({ figure: `${figure}${locus ? " (locus on)" : ""}`, ...r });
}
await browser.close();
server.close();

console.log(`load to interactive (median of 7): ${median(loads).toFixed(0)} ms`);
for (const r of rows)
  console.log(`drag step with drawing, ${r.figure}, ${r.size.join("x")} CSS px, point ${r.dragPoint}: ` +
    `mean ${r.mean.toFixed(3)} ms, 95th percentile ${r.p95.toFixed(1)} ms`);
console.log(`gzipped: wasm and JS ${codeKb.toFixed(1)} KB, with the page's HTML and CSS ${allKb.toFixed(1)} KB`);
