// The WebAssembly core under Node against the native program: for each gallery figure and
// action list, `orvanta-cli dump` built both ways must print the same figure.
//   node dump_test.mjs NATIVE_CLI WASM_CLI_JS
import { execFileSync } from "node:child_process";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { differences } from "./compare.mjs";

const [nativeCli, wasmCli] = process.argv.slice(2);
const examples = path.join(path.dirname(fileURLToPath(import.meta.url)), "../../examples");

const figures = [
  "euler_line", "nine_point_circle", "simson_line", "parabola_locus",
  "ellipse_envelope", "heron_formula", "trail_points", "complex_numbers",
];
const actionLists = [
  [],
  ["--drag", "1", "2.5", "-1.25", "--drag", "1", "3.1", "-0.7", "--key", "2", "up"],
  ["--locus", "on", "--drag", "1", "2", "2", "--drag", "1", "2.5", "2.2", "--key", "1", "left",
   "--redraw", "--drag", "2", "-3", "1"],
  ["--size", "1280x1024", "--zoom", "in", "--digits", "5", "--line-width", "3", "--font", "14",
   "--key", "2", "right", "--drag", "3", "-4", "3"],
];

let failed = 0;
for (const figure of figures) {
  const file = path.join(examples, `${figure}.ovw`);
  for (const actions of actionLists) {
    const args = ["dump", file, ...actions];
    const run = (cmd, a) => JSON.parse(execFileSync(cmd, a, { encoding: "utf8" }));
    const expected = run(nativeCli, args);
    const actual = run("node", ["--no-experimental-fetch", wasmCli, ...args]);
    const diff = differences(expected, actual);
    if (diff.length) {
      failed++;
      console.log(`FAIL ${figure} ${actions.join(" ")}\n  ${diff.join("\n  ")}`);
    }
  }
}
const total = figures.length * actionLists.length;
console.log(`${total - failed} of ${total} figure and action pairs agree with the native dump`);
process.exit(failed ? 1 : 0);
