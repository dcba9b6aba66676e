// The unit tests on wasm run under node, which has no browser around them: SDL asks the
// navigator for the languages and the platform even with its offscreen video driver.
if (typeof navigator === 'undefined') {
  globalThis.navigator = { userAgent: 'node', languages: [], language: '' };
}
