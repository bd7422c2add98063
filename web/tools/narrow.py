# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
"""The page's layout for screens narrower than the window, from the window's own description.

The same controls in a grid of two equal columns, row by row in the window's reading order
(top to bottom, then left to right): a prompt over its field (or beside it, where two columns
fit), the question over its two buttons, and each solid's picture with its name and formulas
kept together, placed as the window places them, under the list's heading. The keyboard's order
is the page's, which this leaves alone; only where things are drawn changes.
"""

# Room around and between the blocks, in CSS pixels (web/page/narrow.css pads the grid).
PADDING = 12
GAP = 8
# A desktop browser's classic scrollbar (Firefox's, Chromium's on Windows: up to 17 px) takes its
# width from the page, while the media queries count the window's whole width.
SCROLLBAR = 17


def _is_caption(widget):
    return widget.kind == "label" and widget.text and not widget.buddy


def solid_groups(window):
    """Each picture with the captions the window puts to its right, on its rows."""
    pictures = [w for w in window.widgets if w.kind == "picture"]
    groups = {p.name: [p] for p in pictures}
    for label in filter(_is_caption, window.widgets):
        left = [p for p in pictures if p.x + p.width <= label.x]
        if not left:
            continue
        column = max(p.x for p in left)
        middle = label.y + label.height / 2

        def distance(p):
            return max(p.y - middle, middle - (p.y + p.height), 0)

        nearest = min((p for p in left if p.x == column), key=distance)
        # A caption's middle within a line of its picture's rows.
        if distance(nearest) <= label.height:
            groups[nearest.name].append(label)
    return [groups[p.name] for p in pictures]


def box(members):
    left = min(w.x for w in members)
    top = min(w.y for w in members)
    return (left, top, max(w.x + w.width for w in members) - left,
            max(w.y + w.height for w in members) - top)


def headings(window, groups):
    """Captions standing above all the pictures, within their columns: the list's heading."""
    if not groups:
        return []
    grouped = {w.name for g in groups for w in g}
    left = min(box(g)[0] for g in groups)
    right = max(box(g)[0] + box(g)[2] for g in groups)
    top = min(box(g)[1] for g in groups)
    return [w for w in window.widgets if _is_caption(w) and w.name not in grouped
            and w.x >= left and w.x + w.width <= right and w.y + w.height <= top]


def blocks(window, order):
    """The narrow layout's blocks, in the window's reading order. Each is (kind, widgets):
    "pair" (a prompt and its field), "choice" (a question and the buttons it describes),
    "solids" (the heading and the picture groups), or "single"."""
    by_name = {w.name: w for w in window.widgets}
    groups = solid_groups(window)
    panel = headings(window, groups) + [w for g in groups for w in g]
    in_panel = {w.name for w in panel}
    described = {}
    for w in window.widgets:
        if w.described_by:
            described.setdefault(w.described_by, []).append(w)
    taken = set()
    found = []
    panel_after = None
    for w in order:
        if w.name in taken:
            continue
        if w.name in in_panel:
            if panel_after is None:
                panel_after = found[-1] if found else None
            continue
        if w.buddy and w.buddy in by_name:
            members = [w, by_name[w.buddy]]
            kind = "pair"
        elif w.name in described:
            members = [w] + described[w.name]
            kind = "choice"
        elif any(w in ws for ws in described.values()):
            question = by_name[w.described_by]
            members = [question] + described[question.name]
            kind = "choice"
        else:
            members = [w]
            kind = "single"
        taken.update(m.name for m in members)
        found.append((kind, members))
    found.sort(key=lambda b: (box(b[1])[1], box(b[1])[0]))
    if panel:
        at = found.index(panel_after) + 1 if panel_after in found else len(found)
        found.insert(at, ("solids", panel))
    return found


def _place(name, row, column, extra=""):
    # One short line a control: these rules are most of what a phone loads beyond the window's.
    start, _, end = str(column).partition(" / ")
    area = "{} / {} / auto / {}".format(row, start, end) if end else "{} / {}".format(row, start)
    return "#{} {{ grid-area: {}; {}}}\n".format(name, area, extra)


def placements(window, order, two_columns):
    """CSS rules placing every control in the narrow grid (one or two columns of blocks); the
    two-column rules come after the one-column ones and change only the places."""
    groups = {g[0].name: g for g in solid_groups(window)}
    out = []
    row = 1
    for kind, members in blocks(window, order):
        if kind == "pair":
            label, field = members
            if two_columns:
                out.append(_place(label.name, row, 1, "align-self: center; "))
                out.append(_place(field.name, row, 2))
                row += 1
            else:
                out.append(_place(label.name, row, "1 / -1"))
                out.append(_place(field.name, row + 1, "1 / -1"))
                row += 2
        elif kind == "choice":
            question, *buttons = members
            out.append(_place(question.name, row, "1 / -1"))
            for n, button in enumerate(buttons):
                out.append(_place(button.name, row + 1 + n // 2, n % 2 + 1))
            row += 1 + (len(buttons) + 1) // 2
        elif kind == "solids":
            pictures = [w for w in members if w.name in groups]
            for heading in members[:members.index(pictures[0])]:
                out.append(_place(heading.name, row, "1 / -1"))
                row += 1
            captions = []
            for n, picture in enumerate(pictures):
                at_row = row + (n // 2 if two_columns else n)
                column = n % 2 + 1 if two_columns else "1 / -1"
                left, top, _, _ = box(groups[picture.name])
                # Shares its cell with the group, offset as the window offsets it.
                for w in groups[picture.name]:
                    offset = "" if two_columns else "margin: {}px 0 0 {}px; ".format(
                        w.y - top, w.x - left)
                    out.append(_place(w.name, at_row, column, offset))
                    if w is not picture:
                        captions.append("#" + w.name)
            if not two_columns:
                # A solid's name and formulas keep the window's lines beside their picture,
                # against narrow.css's rule for labels.
                out.append("#{} > :is({}) {{ white-space: pre; line-height: 18px; }}\n".format(
                    window.client, ", ".join(captions)))
            row += (len(pictures) + 1) // 2 if two_columns else len(pictures)
        else:
            out.append(_place(members[0].name, row, "1 / -1"))
            row += 1
    return "".join(out)


def two_column_width(window):
    """The narrowest window in which two picture groups stand side by side, a scrollbar too."""
    widest = max((box(g)[2] for g in solid_groups(window)), default=0)
    return 2 * widest + GAP + 2 * PADDING + SCROLLBAR
