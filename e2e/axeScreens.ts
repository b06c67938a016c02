import AxeBuilder from '@axe-core/playwright';
import { expect, test, type APIRequestContext, type Locator, type Page } from '@playwright/test';
import { newListener, signIn } from './support';

/*
 * The axe run shared by the screen tables: each screen in its state, at the wide and the narrow
 * layout, checked against the WCAG 2.1 A and AA rules, with label-in-name (a control's visible text
 * is part of its accessible name), which axe holds back as experimental, switched on. A failure
 * lists each broken rule with the elements that break it.
 */

export const LAYOUTS = [
  { name: 'wide', viewport: { width: 1280, height: 800 } },
  { name: 'narrow', viewport: { width: 600, height: 860 } },
] as const;

export type LayoutName = (typeof LAYOUTS)[number]['name'];

const WCAG_TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];
export const LABEL_IN_NAME = 'label-content-name-mismatch';

/** The axe run every journey uses: the WCAG tags and label-in-name. */
export function axeFor(page: Page): AxeBuilder {
  return new AxeBuilder({ page })
    .options({ rules: { [LABEL_IN_NAME]: { enabled: true } } })
    .withTags(WCAG_TAGS);
}

export type Who = 'visitor' | 'demo' | 'newcomer';

/** What a screen's hooks may use: the page and a request context of its own (another listener). */
export interface ScreenSetup {
  page: Page;
  request: APIRequestContext;
  layout: LayoutName;
}

export interface Screen {
  name: string;
  who: Who;
  /** The address, or a hook that prepares what the screen shows and gives its address. */
  path: string | ((setup: ScreenSetup) => Promise<string>);
  /** What shows once the screen has its content (or its error). */
  ready: (page: Page) => Locator;
  /** Runs before the page opens, e.g. to make the service fail. */
  before?: (page: Page) => Promise<void>;
  /** Runs once the screen is ready, e.g. to open a sheet or a menu. */
  open?: (setup: ScreenSetup) => Promise<void>;
  /** Only at this layout (where the control exists only there). */
  only?: LayoutName;
}

export const heading = (page: Page) => page.getByRole('heading', { level: 1 }).first();
export const main = (page: Page) => page.getByRole('main');

export const failService = (pattern: string) => async (page: Page) => {
  await page.route(pattern, (route) => route.fulfill({ status: 500, body: '{"success":false}' }));
};

async function signInAs(page: Page, who: Who) {
  if (who === 'demo') await signIn(page.request);
  if (who === 'newcomer') await newListener(page.request);
}

type Violation = Awaited<ReturnType<AxeBuilder['analyze']>>['violations'][number];

/** What the failed checks say of one element (for contrast: the colours and the ratio found). */
function checkMessages(node: Violation['nodes'][number]): string {
  return [...node.any, ...node.all, ...node.none].map((check) => check.message).join('; ');
}

/** The violations as readable lines: rule, impact and the first few elements. */
function describeViolations(violations: Violation[]): string[] {
  return violations.map(
    (violation) =>
      `${violation.id} (${violation.impact}): ${violation.help} — ${violation.nodes
        .slice(0, 4)
        .map((node) => `${node.target.join(' ')} ${node.html.slice(0, 160)} ${checkMessages(node)}`)
        .join(' | ')}`,
  );
}

/** One test per screen and layout; a table with no screen for a layout fails rather than passing empty. */
export function checkScreens(title: string, screens: Screen[]) {
  for (const layout of LAYOUTS) {
    test.describe(`${title}, ${layout.name} layout`, () => {
      test.use({ viewport: layout.viewport });
      const shown = screens.filter((entry) => !entry.only || entry.only === layout.name);
      if (shown.length === 0) throw new Error(`${title} has no screen at the ${layout.name} layout`);

      for (const screen of shown) {
        test(screen.name, async ({ page, request }) => {
          const setup: ScreenSetup = { page, request, layout: layout.name };
          await signInAs(page, screen.who);
          await screen.before?.(page);
          await page.goto(typeof screen.path === 'string' ? screen.path : await screen.path(setup));
          await expect(screen.ready(page)).toBeVisible();
          await screen.open?.(setup);
          // Let late content (lists, artwork, fades) settle before reading the page.
          await page.waitForLoadState('networkidle').catch(() => undefined);
          const results = await axeFor(page).analyze();
          expect(describeViolations(results.violations)).toEqual([]);
        });
      }
    });
  }
}
