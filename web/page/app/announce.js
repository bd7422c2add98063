// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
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
