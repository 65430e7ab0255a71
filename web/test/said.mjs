// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the game has said, as a screen reader finds it: the lines of the
// page's live region (web/speech.js), each { found, live, lines }: how many
// logs the page's accessibility tree holds, the region's aria-live, and its
// lines in order.
//
// Chromium: read from its full accessibility tree (the DevTools protocol's
// Accessibility.getFullAXTree): the log's paragraphs and their text.
export async function saidInChromium(page) {
  page.vortaneDevTools ??= await page.context().newCDPSession(page);
  const { nodes } = await page.vortaneDevTools.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const text = (node) =>
    node.role?.value === 'StaticText'
      ? node.name?.value ?? ''
      : (node.childIds ?? []).map((id) => text(byId.get(id) ?? {})).join('');
  const logs = nodes.filter((node) => node.role?.value === 'log' && !node.ignored);
  const live = logs[0]?.properties?.find((property) => property.name === 'live')?.value?.value;
  const lines = (logs[0]?.childIds ?? []).map((id) => text(byId.get(id) ?? {}));
  return { found: logs.length, live, lines };
}

// Firefox ESR over WebDriver BiDi (puppeteer-core), which has no tree to
// hand out: the log is found through Firefox's accessibility tree (BiDi's
// accessibility locator, by its role), and its lines are read from the
// page's own elements.
export async function saidInFirefox(page) {
  const logs = await page.$$('aria/[role="log"]');
  if (logs.length === 0) return { found: 0, live: undefined, lines: [] };
  const { live, lines } = await logs[0].evaluate((log) => ({
    live: log.getAttribute('aria-live'),
    lines: [...log.children].map((line) => line.textContent),
  }));
  return { found: logs.length, live, lines };
}
