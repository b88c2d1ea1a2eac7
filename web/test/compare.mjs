// Comparing two figures as orvanta-cli dump prints them: the same structure, texts and whole
// numbers, and every other number within 1e-12 (relative beyond 1).
export const TOLERANCE = 1e-12;

export function differences(a, b, path = "", out = []) {
  if (out.length >= 10) return out;
  if (typeof a === "number" && typeof b === "number") {
    if (!(Math.abs(a - b) <= TOLERANCE * Math.max(1, Math.abs(a))) && !(a === b))
      out.push(`${path}: ${a} != ${b}`);
  } else if (Array.isArray(a) && Array.isArray(b)) {
    if (a.length !== b.length) out.push(`${path}: ${a.length} entries != ${b.length}`);
    else a.forEach((v, i) => differences(v, b[i], `${path}[${i}]`, out));
  } else if (a && b && typeof a === "object" && typeof b === "object") {
    const keys = Object.keys(a);
    if (keys.join() !== Object.keys(b).join()) out.push(`${path}: keys differ`);
    else keys.forEach((k) => differences(a[k], b[k], `${path}.${k}`, out));
  } else if (a !== b) {
    out.push(`${path}: ${JSON.stringify(a)} != ${JSON.stringify(b)}`);
  }
  return out;
}
