// The page around the game (see src/engine/web/BrowserPage.h for the game's side).
//
// - The canvas fills the page; SDL follows its size and the device's pixel ratio.
// - The on-screen keyboard: a hidden <input> takes the focus while a name field of the game is
//   edited. Typed text, the IME's composition (accents, other scripts), Backspace and Enter go
//   to the game; the field itself stays empty. A tap on a name field focuses it inside the
//   touch handler, the only place where phones agree to show the keyboard.
// - The browser's back button or gesture: while the game has somewhere to go back to, the
//   page keeps one history entry; going back pops it and the game gets its back key.
// - The safe area from CSS env(safe-area-inset-*), the service worker for offline play, and
//   a line for a person when the game cannot start.
'use strict';
(function () {
  const canvas = document.getElementById('canvas');
  const field = document.getElementById('text-input');
  const probe = document.getElementById('safe-area');
  const status = document.getElementById('status');

  // Read by the browser test: when the first frame was presented, and what went wrong.
  const page = { firstFrameMs: null, problems: [] };
  window.tellsStatus = page;

  let ready = false;
  function call(name, types, args) {
    if (ready) Module.ccall(name, null, types, args);
  }

  // --- the safe area -----------------------------------------------------------------------
  function reportSafeArea() {
    const style = getComputedStyle(probe);
    const px = (v) => Math.round(parseFloat(v) || 0);
    call('tells_web_safe_area', ['number', 'number', 'number', 'number'],
         [px(style.paddingLeft), px(style.paddingTop), px(style.paddingRight),
          px(style.paddingBottom)]);
  }
  window.addEventListener('resize', reportSafeArea);
  window.addEventListener('orientationchange', reportSafeArea);

  // --- the on-screen keyboard ----------------------------------------------------------------
  let keyboardWanted = false;
  let composing = false;
  const keys = { back: 0, enter: 1, backspace: 2 };

  function sendText(text) {
    if (text) call('tells_web_text', ['string'], [text]);
  }
  function sendComposition(text) {
    call('tells_web_composition', ['string'], [text || '']);
  }
  function sendKey(key) {
    call('tells_web_key', ['number'], [key]);
  }
  function focusField() {
    if (document.activeElement !== field) field.focus({ preventScroll: true });
  }

  // Called by the game when an edit starts or ends; the rectangle is the game's field.
  function showKeyboard(shown, x, y, w, h) {
    keyboardWanted = shown;
    if (shown) {
      field.style.left = x + 'px';
      field.style.top = y + 'px';
      field.style.width = Math.max(1, w) + 'px';
      field.style.height = Math.max(1, h) + 'px';
      focusField();
    } else {
      composing = false;
      field.value = '';
      field.blur();
    }
  }

  canvas.addEventListener('touchend', (event) => {
    const touch = event.changedTouches[0];
    if (!touch || !ready) return;
    const rect = canvas.getBoundingClientRect();
    if (Module.ccall('tells_web_text_field_at', 'number', ['number', 'number'],
                     [touch.clientX - rect.left, touch.clientY - rect.top])) {
      focusField();
    }
  });

  // Nothing typed into the field reaches SDL's own keyboard handling (it listens on window).
  for (const type of ['keydown', 'keyup', 'keypress']) {
    field.addEventListener(type, (event) => event.stopPropagation());
  }
  field.addEventListener('keydown', (event) => {
    if (event.isComposing || composing) return;
    if (event.key === 'Enter') {
      sendKey(keys.enter);
      event.preventDefault();
    } else if (event.key === 'Backspace') {
      sendKey(keys.backspace);
      event.preventDefault();
    } else if (event.key === 'Escape') {
      sendKey(keys.back);
      event.preventDefault();
    }
  });
  field.addEventListener('beforeinput', (event) => {
    if (composing || event.isComposing) return;
    switch (event.inputType) {
      case 'insertText':
      case 'insertReplacementText':
        sendText(event.data);
        event.preventDefault();
        break;
      case 'insertFromPaste':
        sendText((event.data || '').replace(/[\r\n]+/g, ' '));
        event.preventDefault();
        break;
      case 'deleteContentBackward':
        sendKey(keys.backspace);
        event.preventDefault();
        break;
      case 'insertLineBreak':
      case 'insertParagraph':
        sendKey(keys.enter);
        event.preventDefault();
        break;
      default:
        break;
    }
  });
  field.addEventListener('paste', (event) => {
    const text = event.clipboardData ? event.clipboardData.getData('text') : '';
    sendText(text.replace(/[\r\n]+/g, ' '));
    event.preventDefault();
  });
  field.addEventListener('compositionstart', () => {
    composing = true;
  });
  field.addEventListener('compositionupdate', (event) => {
    sendComposition(event.data);
  });
  field.addEventListener('compositionend', (event) => {
    composing = false;
    sendComposition('');
    sendText(event.data);
    field.value = '';
  });
  field.addEventListener('input', () => {
    if (!composing) field.value = '';
  });

  // --- the back button -----------------------------------------------------------------------
  // The page holds one history entry of its own while the game has a back route. A history.back()
  // of ours completes later (its popstate); the game asks every frame, so nothing more is pushed
  // or popped until it has: a push in between would be the entry that back() then removes, and
  // the next back() would leave the page.
  let entry = false;
  let ownBackPending = false;
  function setBackRoute(canGoBack) {
    if (ownBackPending) return;
    if (canGoBack && !entry) {
      history.pushState({ tells: true }, '');
      entry = true;
    } else if (!canGoBack && entry) {
      entry = false;
      ownBackPending = true;
      history.back();
    }
  }
  window.addEventListener('popstate', () => {
    if (ownBackPending) {
      ownBackPending = false;
      return;
    }
    if (!entry) return;
    entry = false;
    if (ready) Module.ccall('tells_web_history_back', null, [], []);
  });

  // --- the game ------------------------------------------------------------------------------
  function problem(text) {
    page.problems.push(text);
    status.textContent = text;
    status.style.display = 'flex';
  }
  // What the address may choose: the language, the seed and the developer aids (the browser
  // check opens ?dev&seed=7&lang=FR). Nothing else of the address reaches the game.
  const args = [];
  const query = new URLSearchParams(location.search);
  if (/^[A-Z_]{2,8}$/.test(query.get('lang') || '')) args.push('--lang', query.get('lang'));
  if (/^[0-9]{1,19}$/.test(query.get('seed') || '')) args.push('--seed', query.get('seed'));
  if (query.has('dev')) args.push('--dev');

  window.Module = {
    canvas: canvas,
    arguments: args,
    // The browser check steps the frames itself from the first one (src/app/web/WebDriver.h).
    tellsHold: query.has('dev') && query.has('hold'),
    tellsPage: { showKeyboard: showKeyboard, setBackRoute: setBackRoute,
                 firstFrame: () => {
                   page.firstFrameMs = performance.now();
                   status.style.display = 'none';
                 } },
    onRuntimeInitialized: () => {
      ready = true;
      reportSafeArea();
    },
    onAbort: (what) => problem('Tells stopped: ' + what + '. Reload the page to play again.'),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };

  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch((error) =>
        console.warn('Tells: no offline play in this browser', error));
    });
  }
})();
