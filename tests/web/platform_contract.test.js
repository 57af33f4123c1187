// The platform's contract suite (tests/platform_contract/) on the browser's
// implementation: its GoogleTest program runs as the page's program, and
// passes when it ends with 0. Items that cannot hold in a page are skipped
// there (machine_web.cpp says why) and listed here.
'use strict';
const nodeTest = require('node:test');
const {test} = nodeTest;
const assert = require('node:assert/strict');
const h = require('./lib/browser');

const session = h.useBrowser(nodeTest);

test('the platform contract suite passes on the browser implementation', async (t) => {
  // The suite takes the canvas away, so the page is not waited on to run.
  const page = await h.openProgram(session.browser, session.url, {program: 'test_platform_contract', waitForRun: false});
  let code;
  try {
    code = await h.waitExit(page, 60000);
  } catch (error) {
    code = `none (${error.message})`;
  }
  const output = page.printed.join('\n');
  // Each skipped item with its reason, the line GoogleTest prints before it.
  page.printed.forEach((line, i) => {
    const skipped = /^\[  SKIPPED \] (\S+) \(\d+ ms\)$/.exec(line);
    if (skipped) t.diagnostic(`skipped ${skipped[1]}: ${page.printed[i - 1]}`);
  });
  assert.equal(code, '0', `the suite ended with ${code}; its output:\n${output}\n${page.problems.join('\n')}`);
  await page.close();
});
