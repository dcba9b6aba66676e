// Puts two pictures of the same state side by side (web | desktop) with a gap between them,
// for a person to compare.
//
//   node side-by-side.mjs OUT.png LEFT.png RIGHT.png
import { readFileSync, writeFileSync } from 'node:fs';
import { PNG } from 'pngjs';

const [out, leftFile, rightFile] = process.argv.slice(2);
if (!rightFile) {
  console.error('usage: node side-by-side.mjs OUT.png LEFT.png RIGHT.png');
  process.exit(2);
}
const left = PNG.sync.read(readFileSync(leftFile));
const right = PNG.sync.read(readFileSync(rightFile));
const gap = 16;
const image = new PNG({ width: left.width + gap + right.width,
                        height: Math.max(left.height, right.height) });
image.data.fill(255);
PNG.bitblt(left, image, 0, 0, left.width, left.height, 0, 0);
PNG.bitblt(right, image, 0, 0, right.width, right.height, left.width + gap, 0);
writeFileSync(out, PNG.sync.write(image));
