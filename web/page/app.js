// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// The lesson window's behaviour in the page: reads the fields, hands them to the calculation
// core (the same C++ compiled to WebAssembly), and writes back the texts it returns. No rule of
// the calculation lives here. Texts typed by the user are only ever set as text, never markup.
"use strict";

(() => {
    const $ = (id) => document.getElementById(id);

    // The core (core.js, the WebAssembly inside it) is loaded once the window has been drawn:
    // compiling it takes the main thread for a moment, which would otherwise hold back the
    // first paint. It carries its code in itself, so it makes no request of its own, which a
    // page opened from a folder could not. A command chosen before it is ready waits for it.
    const coreReady = new Promise((resolve, reject) => {
        let started = false;
        const load = () => {
            if (started) return;
            started = true;
            const script = document.createElement("script");
            script.src = "core.js";
            script.onload = () => {
                // emscripten 3.1.6's factory gives a promise of the module, 3.1.69's (synchronous
                // compilation) the module itself; a failure of either rejects.
                Promise.resolve().then(() => createCore()).then(resolve, reject);
            };
            script.onerror = () => reject(new Error("core.js did not load"));
            document.head.append(script);
        };
        // After the first paint; a browser that reports no paints gets it a moment later.
        if ("PerformanceObserver" in window
            && PerformanceObserver.supportedEntryTypes.includes("paint")) {
            new PerformanceObserver((list, observer) => {
                if (list.getEntriesByName("first-contentful-paint").length > 0) {
                    observer.disconnect();
                    setTimeout(load, 0);
                }
            }).observe({ type: "paint", buffered: true });
        }
        setTimeout(load, 500);
    }).then((core) => {
        performance.mark("vych-core-ready");
        document.documentElement.dataset.core = "ready";
        return core;
    });

    // The user's decimal separator, read at the first calculation (the browser's number data
    // takes a while to wake, which the first paint need not wait for) and again when the
    // browser's languages change; the core takes "." for anything but one character.
    let separator = null;
    function readSeparator() {
        try {
            const part = new Intl.NumberFormat(navigator.languages)
                .formatToParts(1.5)
                .find((p) => p.type === "decimal");
            return part ? part.value : ".";
        } catch {
            return ".";
        }
    }
    window.addEventListener("languagechange", () => {
        separator = null;
    });

    // Which field feeds which input, where the results go, and what «Очистку» empties: the
    // core's to say.
    const fieldsReady = coreReady.then((core) => core.fields());

    // «Расчёты»: the core finds the solid, converts its dimensions and says what to show; each
    // result is told after its caption, the label the page made its buddy.
    async function N2Click() {
        const core = await coreReady;
        const fields = await fieldsReady;
        if (separator === null) separator = readSeparator();
        const answer = core.calculate(fields.inputs.map((id) => $(id).value), separator,
                                      fields.results.map((id) => $(id).labels[0].textContent));
        if (answer.calculated) {
            fields.results.forEach((id, k) => { $(id).value = answer.results[k]; });
            announce(answer.announcement);
        }
        if (answer.failed) showError(answer.box);
    }

    // Tells a screen reader, through the page's live region, of a change away from the focus.
    // The region is emptied once the text has been read (a screen reader takes it as it comes),
    // so that nothing shown again later, as the window is when the error box closes, reads old
    // results as if they were new.
    const announcement = $("Announcement");
    let announced = 0;
    function announce(text) {
        announcement.textContent = text;
        clearTimeout(announced);
        announced = setTimeout(silence, 5000);
    }
    function silence() {
        clearTimeout(announced);
        announcement.textContent = "";
    }

    // Typed text inside one of the program's sentences, as text in a <bdi>: isolated, so that
    // no right-to-left letter or direction control in it turns the words around it.
    function sentence(before, typed, after) {
        const inserted = document.createElement("bdi");
        inserted.textContent = typed;
        return [document.createTextNode(before), inserted, document.createTextNode(after)];
    }

    // A text cut to its start "…" end where the core cuts it (it counts UTF-16 units, as a
    // string does here), from the page's own text: what the field holds, lone surrogates too.
    function cutText(text, cut) {
        return text.slice(0, cut.head) + cut.mark + text.slice(text.length - cut.tail);
    }

    // «Да» and «Нет»: the surname exactly as typed, between the core's two phrases, on as many
    // lines as the verdict's area holds; the core fits it, shortening a surname too long, and
    // the whole sentence stays in the tooltip and the accessible name.
    const verdict = $("Label3");
    let verdictArea = null;
    // The room the window leaves the verdict, by the core's rule, from the controls' places.
    function fitVerdictArea(core) {
        const place = (e) => ({ left: e.offsetLeft, top: e.offsetTop,
                                width: e.offsetWidth, height: e.offsetHeight });
        const others = Array.from(verdict.parentElement.children)
            .filter((e) => e !== verdict && !e.hidden);
        verdictArea = core.freeArea(place(verdict), others.map(place));
        verdict.style.maxWidth = `${verdictArea.width}px`;
        verdict.style.maxHeight = `${verdictArea.height}px`;
    }
    async function showVerdict(yes) {
        const surname = $("Edit1").value;
        if (surname.length === 0) return;
        const core = await coreReady;
        if (verdictArea === null) fitVerdictArea(core);
        const show = (shown) => verdict.replaceChildren(...sentence(
            shown.prefix, shown.shortened ? cutText(surname, shown.cut) : surname, shown.suffix));
        const style = getComputedStyle(verdict);
        const lineHeight = parseFloat(style.lineHeight);
        // The lines the sentence takes, shown so.
        const linesTaken = (shown) => {
            show(shown);
            return Math.ceil((verdict.scrollHeight - 0.5) / lineHeight);
        };
        const shown = core.fitVerdict(yes, surname, parseFloat(style.maxHeight), lineHeight,
                                      linesTaken);
        show(shown);
        const whole = shown.prefix + surname + shown.suffix;
        verdict.title = shown.shortened ? whole : "";
        verdict.setAttribute("aria-label", whole);
    }
    // The room depends on the layout, which a turned device or a resized window changes.
    window.addEventListener("resize", () => {
        verdictArea = null;
    });
    function Button1Click() {
        return showVerdict(true);
    }
    function Button2Click() {
        return showVerdict(false);
    }

    // «Очистку»: every edit field empty; the verdict stays.
    async function N3Click() {
        const fields = await fieldsReady;
        for (const id of fields.cleared) $(id).value = "";
        announce(fields.clearedAnnouncement);
    }

    // «Выход»: a page opened by a script can close; any other one says the lesson is over and
    // offers to start again, as a newly started program would.
    function N4Click() {
        window.close();
        setTimeout(() => {
            if (window.closed) return;
            $("Form1").hidden = true;
            $("Ended").hidden = false;
            endedHeard();
            $("Again").focus();
        }, 0);
    }
    // «Урок окончен» is the button's description: a screen reader says it with the button the
    // keyboard lands on, where it would say the button alone.
    function endedHeard() {
        $("Again").setAttribute("aria-describedby", "EndedText");
    }
    $("Again").addEventListener("click", () => location.reload());

    // The error box: modal, the core's message as plain text, one OK button, and the whole
    // message behind «Показать подробности...» when it is shown shortened; Escape closes it and
    // the keyboard goes back where it was.
    const box = $("ErrorBox");
    let focusBeforeBox = null;
    function showError(parts) {
        focusBeforeBox = document.activeElement;
        // The core's parts of the message; the typed text quoted as its field holds it, and the
        // whole message made of the parts and that text.
        let typed = parts.typed;
        let whole = parts.whole;
        if (parts.field) {
            const held = $(parts.field).value;
            typed = parts.shortened ? cutText(held, parts.cut) : held;
            whole = parts.before + held + parts.after;
        }
        $("ErrorText").replaceChildren(...sentence(parts.before, typed, parts.after));
        // The whole message, for reading or copying, where the box shows it shortened.
        const details = $("ErrorDetails");
        details.hidden = !parts.shortened;
        details.open = false;
        $("ErrorWhole").textContent = parts.shortened ? whole : "";
        // A caret left in a field keeps the document's selection there, and then every change
        // to the page (the box opening, its focus) lays out the field's whole text again: a
        // quarter of a second for a million characters. The field keeps its own selection and
        // shows it again when the keyboard goes back to it.
        document.getSelection().removeAllRanges();
        silence();
        describeBox();
        box.showModal();
        $("ErrorOk").focus();
    }
    // The message is the dialog's own description, set afresh with each message, so that both
    // browsers hand it to a screen reader with the dialog, and nothing else is read with it.
    function describeBox() {
        box.removeAttribute("aria-describedby");
        box.setAttribute("aria-describedby", "ErrorText");
    }
    $("ErrorOk").addEventListener("click", () => box.close());
    // A click beside the button, or on the window behind, leaves the keyboard on OK.
    box.addEventListener("mousedown", (event) => {
        if (!event.target.closest("button")) event.preventDefault();
    });
    box.addEventListener("close", () => {
        if (focusBeforeBox?.isConnected) focusBeforeBox.focus();
        focusBeforeBox = null;
    });

    // The menu bar: Left and Right along it, Down, Enter or Space open «Выполнить», Up and Down
    // in the menu, Enter chooses, Escape steps back. F10 or a lone Alt takes the keyboard there.
    const bar = $("MainMenu1");
    const barItems = Array.from(bar.querySelectorAll(".QMenuBarItem"));
    let focusBeforeMenu = null;

    function submenuOf(item) {
        const id = item.getAttribute("aria-controls");
        return id ? $(id) : null;
    }
    function itemsOf(menu) {
        return Array.from(menu.querySelectorAll(".QMenuItem"));
    }
    function rove(item) {
        for (const other of barItems) other.tabIndex = other === item ? 0 : -1;
    }
    function closeMenus() {
        for (const item of barItems) {
            const menu = submenuOf(item);
            if (menu && !menu.hidden) {
                menu.hidden = true;
                item.setAttribute("aria-expanded", "false");
            }
        }
    }
    function openMenu(item, focusFirst) {
        closeMenus();
        const menu = submenuOf(item);
        if (!menu) return;
        menu.hidden = false;
        item.setAttribute("aria-expanded", "true");
        if (focusFirst) itemsOf(menu)[0].focus();
    }
    function enterBar(open) {
        if (!bar.contains(document.activeElement)) focusBeforeMenu = document.activeElement;
        const first = barItems[0];
        rove(first);
        first.focus();
        if (open) openMenu(first, true);
    }
    function leaveBar() {
        closeMenus();
        const back = focusBeforeMenu;
        focusBeforeMenu = null;
        if (back?.isConnected && back !== document.body) back.focus();
        else $(document.body.dataset.firstFocus).focus();
    }
    function choose(command) {
        leaveBar();
        command();
    }

    const commands = { N2: N2Click, N3: N3Click, N4: N4Click };
    for (const [id, command] of Object.entries(commands)) {
        $(id).addEventListener("click", () => choose(command));
    }
    for (const item of barItems) {
        if (submenuOf(item)) {
            item.addEventListener("click", () => {
                if (item.getAttribute("aria-expanded") === "true") closeMenus();
                else {
                    if (!bar.contains(document.activeElement))
                        focusBeforeMenu = document.activeElement;
                    openMenu(item, false);
                }
            });
        }
        item.addEventListener("focus", () => rove(item));
    }
    bar.addEventListener("focusin", (event) => {
        if (!bar.contains(event.relatedTarget) && event.relatedTarget)
            focusBeforeMenu = focusBeforeMenu || event.relatedTarget;
    });
    bar.addEventListener("focusout", (event) => {
        if (!bar.contains(event.relatedTarget)) closeMenus();
    });
    document.addEventListener("pointerdown", (event) => {
        if (!bar.contains(event.target)) closeMenus();
    });

    bar.addEventListener("keydown", (event) => {
        const current = document.activeElement;
        const inMenu = current.classList.contains("QMenuItem");
        const barItem = inMenu ? $(current.closest(".QMenu").getAttribute("aria-labelledby"))
                               : current;
        const step = (delta) => barItems[(barItems.indexOf(barItem) + delta + barItems.length)
                                         % barItems.length];
        let handled = true;
        switch (event.key) {
        case "ArrowRight":
        case "ArrowLeft": {
            const next = step(event.key === "ArrowRight" ? 1 : -1);
            const wasOpen = inMenu;
            closeMenus();
            next.focus();
            if (wasOpen && submenuOf(next)) openMenu(next, true);
            break;
        }
        case "ArrowDown":
        case "ArrowUp":
            if (inMenu) {
                const items = itemsOf(current.closest(".QMenu"));
                const delta = event.key === "ArrowDown" ? 1 : -1;
                items[(items.indexOf(current) + delta + items.length) % items.length].focus();
            } else if (submenuOf(current)) {
                openMenu(current, true);
            }
            break;
        case "Enter":
        case " ":
            if (!inMenu && submenuOf(current)) openMenu(current, true);
            else current.click();
            break;
        case "Escape":
            if (inMenu) {
                closeMenus();
                barItem.focus();
            } else {
                leaveBar();
            }
            break;
        case "Home":
        case "End":
            if (inMenu) {
                const items = itemsOf(current.closest(".QMenu"));
                items[event.key === "Home" ? 0 : items.length - 1].focus();
            } else {
                barItems[event.key === "Home" ? 0 : barItems.length - 1].focus();
            }
            break;
        case "Tab":
            closeMenus();
            handled = false;
            break;
        default:
            handled = false;
        }
        if (handled) {
            event.preventDefault();
            event.stopPropagation();
        }
    });

    let loneAlt = false;
    document.addEventListener("keydown", (event) => {
        loneAlt = event.key === "Alt" && !event.repeat;
        if (event.key === "F10" && !event.altKey && !event.ctrlKey && !box.open) {
            event.preventDefault();
            enterBar(true);
        }
    });
    document.addEventListener("keyup", (event) => {
        if (event.key === "Alt" && loneAlt && !box.open) {
            event.preventDefault();
            if (bar.contains(document.activeElement)) leaveBar();
            else enterBar(false);
        }
        loneAlt = false;
    });

    // The button focused before the load is focused again once the page has loaded: a screen
    // reader that was still reading the new page missed the first focus, and would never say it.
    // A focus that comes only after the load (a busy browser applies autofocus late) is heard
    // as it is, once.
    function firstFocusHeard() {
        const first = $(document.body.dataset.firstFocus);
        if (!first || document.activeElement !== first) return;
        setTimeout(() => {
            if (document.activeElement !== first) return;
            first.blur();
            first.focus();
        }, 0);
    }
    if (document.readyState === "complete") firstFocusHeard();
    else window.addEventListener("load", firstFocusHeard, { once: true });

    $("Button1").addEventListener("click", Button1Click);
    $("Button2").addEventListener("click", Button2Click);
    $("Button3").addEventListener("click", N4Click);

    // On a phone or a tablet the on-screen keyboard covers the lower part of the page, which the
    // visual viewport then leaves out, as does a pinch-zoom. The page gets the keyboard's height
    // as room at its end, the field being typed into stays in view with the results below it
    // (where both fit), and the error box stands in the middle of what can be seen.
    const visual = window.visualViewport;
    const results = [];
    fieldsReady.then((fields) => results.push(...fields.results.map($)), () => {});
    function keyboardHeight() {
        return Math.max(0, Math.round(window.innerHeight - visual.height * visual.scale));
    }
    // Where all of the window is seen, the browser's own scrolling and centring serve.
    function wholeWindowSeen() {
        return Math.abs(visual.scale - 1) < 0.01 && visual.offsetTop === 0 && visual.offsetLeft === 0
            && Math.abs(visual.width - window.innerWidth) < 1
            && Math.abs(visual.height - window.innerHeight) < 1;
    }
    function keepTypingInView() {
        const field = document.activeElement;
        if (!(field instanceof HTMLInputElement) || !$("Form1").contains(field)
            || wholeWindowSeen()) return;
        // What is seen, in the page's coordinates: below the menu bar, above the keyboard.
        const menuBottom = $("MainMenu1").getBoundingClientRect().bottom;
        const viewTop = Math.max(visual.offsetTop, menuBottom);
        const viewBottom = visual.offsetTop + visual.height;
        const shown = [field, ...results].map((e) => [e, e.getBoundingClientRect()]);
        const [lowest, last] = shown.reduce((a, b) => (b[1].bottom > a[1].bottom ? b : a));
        const first = field.getBoundingClientRect();
        // Scrolling an element into view moves the visual viewport too, as a zoom needs.
        if (last.bottom - Math.min(first.top, last.top) <= viewBottom - viewTop
            && last.bottom > viewBottom) {
            lowest.scrollIntoView({ block: "end" });
        }
        const now = field.getBoundingClientRect();
        if (now.top < Math.max(visual.offsetTop, menuBottom)
            || now.bottom > visual.offsetTop + visual.height) {
            field.scrollIntoView({ block: "nearest" });
        }
    }
    function centreErrorBox() {
        const style = box.style;
        if (!box.open || wholeWindowSeen()) {
            // Where the browser centres a dialog: the whole window.
            style.margin = style.left = style.top = style.minWidth = style.maxWidth = "";
            style.maxHeight = "";
            return;
        }
        // Within what is seen, with a margin, as small as the text allows.
        style.minWidth = `${Math.min(260, visual.width - 16)}px`;
        style.maxWidth = `${visual.width - 16}px`;
        style.maxHeight = `${visual.height - 16}px`;
        style.margin = "0";
        style.left = `${visual.offsetLeft + Math.max(0, (visual.width - box.offsetWidth) / 2)}px`;
        style.top = `${visual.offsetTop + Math.max(0, (visual.height - box.offsetHeight) / 2)}px`;
    }
    function followVisualViewport() {
        document.documentElement.style.setProperty("--keyboard", `${keyboardHeight()}px`);
        centreErrorBox();
        requestAnimationFrame(keepTypingInView);
    }
    // A quick second tap that lands on another field counts there as a double click, whose
    // word selection swallows the next key typed (Chromium): such a tap only moves the keyboard.
    let lastPointer = "";
    document.addEventListener("pointerdown", (event) => {
        lastPointer = event.pointerType;
    }, true);
    document.addEventListener("mousedown", (event) => {
        const field = event.target;
        if (lastPointer === "touch" && event.detail > 1 && field instanceof HTMLInputElement
            && field !== document.activeElement) {
            event.preventDefault();
            field.focus();
        }
    }, true);
    if (visual) {
        visual.addEventListener("resize", followVisualViewport);
        visual.addEventListener("scroll", centreErrorBox);
        document.addEventListener("focusin", () => requestAnimationFrame(keepTypingInView));
        new ResizeObserver(centreErrorBox).observe(box);
    }

})();
