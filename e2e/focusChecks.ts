import { expect, type Locator, type Page } from '@playwright/test';

/*
 * Checks of the focus that axe cannot make: where the focus is, whether it shows, and whether Tab
 * stays inside an open dialog. Shared by the keyboard journeys and the social screens' checks.
 */

export const TAB_LIMIT = 80;

export async function isFocused(target: Locator): Promise<boolean> {
  return target.evaluate((element) => element === document.activeElement).catch(() => false);
}

/** Presses Tab (or Shift+Tab) until the target has the focus. */
export async function tabTo(page: Page, target: Locator, direction: 'forward' | 'back' = 'forward') {
  await expect(target).toBeVisible();
  for (let presses = 0; presses < TAB_LIMIT; presses += 1) {
    if (await isFocused(target)) return;
    await page.keyboard.press(direction === 'forward' ? 'Tab' : 'Shift+Tab');
  }
  throw new Error(`${TAB_LIMIT} presses of Tab never reached ${target.toString()}`);
}

/** A visible mark on the focused control: an outline or a box shadow. */
export async function showsFocus(target: Locator): Promise<boolean> {
  return target.evaluate((element) => {
    const style = getComputedStyle(element);
    const outline = style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) > 0;
    return outline || style.boxShadow !== 'none';
  });
}

/** What holds the focus, as a short description for failure messages. */
function focusedElement(page: Page): Promise<string> {
  return page.evaluate(() => {
    const active = document.activeElement;
    if (!active) return 'nothing';
    const name = active.getAttribute('aria-label') ?? active.textContent?.trim().slice(0, 40) ?? '';
    return `${active.tagName.toLowerCase()} "${name}"`;
  });
}

/**
 * Tab and Shift+Tab, each pressed more often than the dialog has controls, never take the focus out
 * of it, and every control they reach shows that it has the focus.
 */
export async function expectFocusTrapped(page: Page, dialog: Locator, presses = 8) {
  for (const key of ['Tab', 'Shift+Tab']) {
    for (let press = 0; press < presses; press += 1) {
      await page.keyboard.press(key);
      const inside = await dialog.evaluate((element) => element.contains(document.activeElement));
      expect(inside, `${key} #${press + 1} left the dialog for ${await focusedElement(page)}`).toBe(true);
      const focused = page.locator(':focus');
      expect(await showsFocus(focused), `no focus mark on ${await focusedElement(page)}`).toBe(true);
    }
  }
}
