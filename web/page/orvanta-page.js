// The web edition's page: turns pointer, key, menu and file events into calls of the core's
// commands (through the module's App) and paints the drawing lists it hands back.
"use strict";

(() => {
  const OP = { LINE: 1, RECT: 2, FILL_RECT: 3, CIRCLE: 4, PIXEL: 5, CURSOR: 6, TEXT: 7 };
  const OP_SIZE = 8;
  const KEYS = { Enter: 13, Escape: 27, ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40 };
  const MOUSE_LEFT = 1;
  const MOUSE_RIGHT = 2;
  const FONTS = getComputedStyle(document.documentElement).getPropertyValue("--fonts");

  const canvas = document.getElementById("figure");
  const area = document.getElementById("area");
  const picker = document.getElementById("picker");
  const panels = [...document.querySelectorAll(".panel")];
  // Two canvases, the kept traces under the figure, so a step repaints only the figure's.
  const ctx = canvas.getContext("2d");
  const traceLayer = document.getElementById("traces");
  const traceCtx = traceLayer.getContext("2d");
  let app = null;
  let cssWidth = 0;
  let cssHeight = 0;
  let ratio = 1;
  let pending = false;
  // What tests read: readiness, frames painted, messages shown, every pointer position passed on.
  const page = (window.orvanta = { ready: false, frames: 0, messages: [], pointerLog: [] });

  // What the core asks of the page: the beep, message boxes, input boxes, the open dialog and
  // the About box.
  window.orvantaPage = {
    beep() {
      const bar = document.getElementById("statusbar");
      bar.classList.add("beep");
      setTimeout(() => bar.classList.remove("beep"), 120);
    },
    message(text, warning) {
      page.messages.push(text);
      const box = document.getElementById("message");
      box.querySelector(".text").textContent = (warning ? "⚠ " : "") + text;
      if (!box.open) box.show();
    },
    inputBox(prompt, title, defaultText) {
      return window.prompt(title ? `${title}\n${prompt}` : prompt, defaultText);
    },
    openFile() {
      picker.value = "";
      picker.click();
    },
    about() {
      const box = document.getElementById("about");
      if (!box.open) box.show();
    },
  };

  function rgb(packed) {
    return `rgb(${packed >> 16},${(packed >> 8) & 255},${packed & 255})`;
  }

  // One list of the core's drawing operations, in CSS pixels; the context is scaled to the
  // device's pixels, so strokes stay crisp on high-density screens.
  function paint(c, ops) {
    let cursorX = 0;
    let cursorY = 0;
    let lineStart = 0;
    let font = "";
    for (let i = 0; i < ops.length; i += OP_SIZE) {
      const op = ops[i];
      const colour = rgb(ops[i + 1]);
      const width = ops[i + 2];
      const a = ops[i + 4], b = ops[i + 5], d = ops[i + 6], e = ops[i + 7];
      const half = width % 2 === 1 ? 0.5 : 0;
      c.strokeStyle = colour;
      c.fillStyle = colour;
      c.lineWidth = width;
      switch (op) {
        case OP.LINE:
          c.lineCap = width === 1 ? "square" : "round";
          c.beginPath();
          c.moveTo(a + half, b + half);
          c.lineTo(d + half, e + half);
          c.stroke();
          break;
        case OP.RECT:
          c.strokeRect(a + half, b + half, d - 1, e - 1);
          break;
        case OP.FILL_RECT:
          c.fillRect(a, b, d, e);
          break;
        case OP.CIRCLE:
          c.beginPath();
          c.arc(a + half, b + half, d, 0, 2 * Math.PI);
          c.stroke();
          break;
        case OP.PIXEL:
          c.fillRect(a - Math.floor((width - 1) / 2), b - Math.floor((width - 1) / 2), width, width);
          break;
        case OP.CURSOR:
          cursorX = lineStart = a;
          cursorY = b;
          break;
        case OP.TEXT: {
          const wanted = `${ops[i + 3]}px ${FONTS}`;
          if (wanted !== font) c.font = font = wanted;
          const text = app.text(a);
          const m = c.measureText(text);
          const ascent = m.fontBoundingBoxAscent ?? ops[i + 3] * 0.88;
          const descent = m.fontBoundingBoxDescent ?? ops[i + 3] * 0.12;
          if (!d) c.fillText(text, Math.round(cursorX), Math.round(cursorY) + Math.round(ascent));
          if (b) {
            cursorX = lineStart;
            cursorY += ascent + descent;
          } else {
            cursorX += m.width;
          }
          break;
        }
      }
    }
  }

  // After the events of an animation frame: the figure and the panel afresh from the tables,
  // over the kept layer of traces, which only ever grows until a full redraw empties it. The
  // area's own background colour shows through both.
  function draw() {
    pending = false;
    if (!app) return;
    app.render();
    traceCtx.setTransform(ratio, 0, 0, ratio, 0, 0);
    if (app.tracesReset()) traceCtx.clearRect(0, 0, cssWidth, cssHeight);
    paint(traceCtx, app.traces());
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    ctx.clearRect(0, 0, cssWidth, cssHeight);
    paint(ctx, app.frame());
    app.painted();
    showStatus();
    page.frames++;
  }

  function update() {
    if (!pending) {
      pending = true;
      requestAnimationFrame(draw);
    }
  }

  function showStatus() {
    const caption = app.caption();
    if (document.title !== caption) document.title = caption || "Orvanta";
    panels.forEach((p, k) => {
      const text = app.panel(k + 1);
      if (p.textContent !== text) p.textContent = text;
      p.classList.toggle("raised", app.panelRaised(k + 1));
    });
  }

  function resize() {
    const r = area.getBoundingClientRect();
    const w = Math.max(1, Math.floor(r.width));
    const h = Math.max(1, Math.floor(r.height));
    const dpr = window.devicePixelRatio || 1;
    if (w === cssWidth && h === cssHeight && dpr === ratio) return;
    ratio = dpr;
    for (const c of [canvas, traceLayer]) {
      c.width = Math.round(w * dpr);
      c.height = Math.round(h * dpr);
      c.style.width = `${w}px`;
      c.style.height = `${h}px`;
    }
    const first = cssWidth === 0;
    cssWidth = w;
    cssHeight = h;
    if (first) app.startUp(w, h);
    else app.resize(w, h);
    update();
  }

  function position(e) {
    const r = canvas.getBoundingClientRect();
    return [e.clientX - r.left, e.clientY - r.top];
  }

  canvas.addEventListener("pointerdown", (e) => {
    if (!app) return;
    canvas.focus();
    canvas.setPointerCapture(e.pointerId);
    // A finger needs no aim: choosing takes the movable point nearest the touch.
    const [x, y] = position(e);
    page.pointerLog.push([x, y]);
    app.mousePressed(e.button === 2 ? MOUSE_RIGHT : MOUSE_LEFT, x, y);
    e.preventDefault();
    update();
  });
  canvas.addEventListener("pointermove", (e) => {
    if (!app || !(e.buttons & 1)) return;
    // Every position the pointer reported, as the window gets every mouse move.
    const events = e.getCoalescedEvents ? e.getCoalescedEvents() : [e];
    for (const c of events.length ? events : [e]) {
      const [x, y] = position(c);
      page.pointerLog.push([x, y]);
      app.mouseMoved(MOUSE_LEFT, x, y);
    }
    update();
  });
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());
  window.addEventListener("keydown", (e) => {
    if (!app || document.querySelector("dialog[open]") || !(e.key in KEYS)) return;
    if (e.target.closest && e.target.closest("#menubar")) return;
    app.keyPressed(KEYS[e.key]);
    e.preventDefault();
    update();
  });
  panels.forEach((p, k) =>
    p.addEventListener("click", () => {
      app.statusPanelClicked(k + 1);
      update();
    }),
  );

  // The classic window's menus from the core's own table: the same captions, greyed alike.
  function buildMenus() {
    const rows = JSON.parse(app.menu());
    const bar = document.getElementById("menubar");
    const holders = { "": bar };
    for (const row of rows) {
      const parent = holders[row.parent];
      if (!parent) continue;
      const isSub = row.command === 0;
      const button = document.createElement("button");
      button.textContent = row.caption;
      button.disabled = !row.enabled;
      button.dataset.name = row.name;
      button.setAttribute("role", "menuitem");
      if (isSub || row.parent === "") {
        const menu = document.createElement("div");
        menu.className = "menu";
        const items = document.createElement("div");
        items.className = "items";
        menu.append(button, items);
        parent.append(menu);
        holders[row.name] = items;
        button.addEventListener("click", (e) => {
          e.stopPropagation();
          const open = !menu.classList.contains("open");
          for (const m of menu.parentElement.querySelectorAll(":scope > .menu.open"))
            m.classList.remove("open");
          menu.classList.toggle("open", open);
          if (!isSub) run(row.command);
        });
      } else {
        button.className = "entry";
        parent.append(button);
        button.addEventListener("click", (e) => {
          e.stopPropagation();
          closeMenus();
          run(row.command);
        });
      }
    }
    document.addEventListener("pointerdown", (e) => {
      if (!bar.contains(e.target)) closeMenus();
    });
  }

  function closeMenus() {
    for (const m of document.querySelectorAll(".menu.open")) m.classList.remove("open");
  }

  function run(command) {
    app.runCommand(command);
    update();
  }

  async function loadFile(name, bytes) {
    app.loadBytes(name, new Uint8Array(bytes));
    update();
  }

  picker.addEventListener("change", async () => {
    const file = picker.files[0];
    if (file) await loadFile(file.name, await file.arrayBuffer());
  });
  document.addEventListener("dragover", (e) => e.preventDefault());
  document.addEventListener("drop", async (e) => {
    e.preventDefault();
    const file = e.dataTransfer.files[0];
    if (file) await loadFile(file.name, await file.arrayBuffer());
  });

  // ?file=URL: a figure on the same site.
  async function loadFromAddress() {
    const wanted = new URLSearchParams(location.search).get("file");
    if (!wanted) return;
    const url = new URL(wanted, location.href);
    if (url.origin !== location.origin) {
      window.orvantaPage.message("同じサイトのファイルだけを開けます: " + wanted, true);
      return;
    }
    const response = await fetch(url);
    if (!response.ok) {
      window.orvantaPage.message("ファイルを読み込めませんでした: " + wanted, true);
      return;
    }
    const name = decodeURIComponent(url.pathname.split("/").pop() || "figure.ovw");
    await loadFile(name, await response.arrayBuffer());
  }

  OrvantaModule().then(async (module) => {
    app = new module.App();
    page.app = app;
    buildMenus();
    resize();
    new ResizeObserver(resize).observe(area);
    window.addEventListener("resize", resize);
    await loadFromAddress();
    draw();
    page.flush = draw;
    page.ready = true;
  });
})();
