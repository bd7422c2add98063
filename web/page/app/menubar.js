// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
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
