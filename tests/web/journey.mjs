// The steps of a child's way through the game, shared by the browser tests and the page's
// benchmark. Each waits on the game's own tree dumps.
import { changedShare } from './page_driver.mjs';
import * as dump from './dump.mjs';

// Skips every splash panel with a tap on it; the panels come last child first.
export async function skipSplash(game) {
  await game.settle('scene=Boot_Index', 'has=splash_container');
  for (let i = 0; i < 20; ++i) {
    const d = await game.settle();
    if (d.current_scene !== 'Boot_Index') return;
    const container = dump.find(d, 'splash_container');
    const shown = container ? (container.children || []).filter((c) => c.visible) : [];
    if (shown.length) await game.key('Space');
    await game.page.waitForTimeout(250);
  }
}

export async function toMenu(game) {
  await game.settle('scene=Boot_Index');
  await skipSplash(game);
  await game.settle('scene=Start_Index', 'has=fire_button');
  return game.later(30, 'scene=Start_Index', 'has=fire_button');
}

// Opens the screen NAME from the backpack's button BUTTON and waits until it has settled.
export async function openScreen(game, button, name, ret = 'return_button') {
  await game.tap('name=' + button);
  await game.settle('has=' + name, 'shown=' + ret);
  return game.later(30, 'has=' + name);
}

export async function leaveScreen(game, name) {
  await game.tap('under=' + name, 'name=return_button');
  await game.settle('missing=' + name, 'shown=MiniGame_Selection');
}

// The whole journey a child makes, with a finger: the boot, the main menu, each character's
// world, a drag in the garden, the backpack, each lesson with a stroke on its pad, a DA Rode
// game played to its end, the reader with a chapter narrated, the pause screen and a change
// of character. Returns a line saying what it saw.
export async function journey(game, world) {
  const seen = [];
  await game.settle('scene=Boot_Index', 'frame>=30');
  const boot = await game.shot('boot');
  await toMenu(game);
  const menu = await game.shot('menu');
  await game.drawnIn(menu, "the fire character's button", 'name=fire_button');
  if (changedShare(boot, menu) === 0) throw new Error('the main menu looks like the boot screen');

  // Every character's world in turn, through the pause screen's character buttons.
  await game.tap('name=water_button');
  await game.settle('scene=' + world, 'has=Water_Agent', 'has=backpack_button');
  for (const [who, next] of [['water', 'earth'], ['earth', 'air'], ['air', 'fire']]) {
    const agent = (w) => w[0].toUpperCase() + w.slice(1) + '_Agent';
    await game.later(20, 'has=' + agent(who));
    const shot = await game.shot('world_' + who);
    await game.drawnIn(shot, `the backpack in ${who}'s world`, 'name=backpack_button');
    await game.tap('name=backpack_button');
    await game.settle('shown=MiniGame_Selection', 'has=compass_button');
    await game.later(20, 'shown=MiniGame_Selection');
    await game.tap('name=compass_button');
    await game.settle('has=pause_menu', 'shown=Resume_Button');
    await game.later(20, 'has=pause_menu');
    await game.tap('under=pause_menu', `name=${next}_button`);
    await game.settle('scene=' + world, 'has=' + agent(next), 'missing=' + agent(who), 'missing=pause_menu');
    seen.push(who);
  }
  await game.later(30, 'has=Fire_Agent');

  // A drag across the garden moves the character or the view.
  const before = await game.settle();
  const agentAt = JSON.stringify(dump.rectOf(dump.find(before, 'Fire_Agent')));
  await game.stroke(game.width * 0.3, game.height * 0.55, 12, 0, 15);
  await game.until('the garden answers a drag', (d) => JSON.stringify(dump.rectOf(dump.find(d, 'Fire_Agent'))) !== agentAt || d.frame > before.frame + 240);
  seen.push('garden drag');

  // The backpack and its activities.
  await game.tap('name=backpack_button');
  await game.settle('shown=MiniGame_Selection', 'has=compass_button');
  await game.later(30, 'shown=MiniGame_Selection');
  const backpack = await game.shot('backpack');
  for (const b of ['one_two_three_button', 'abc_button', 'ez_button', 'scroll_button', 'compass_button']) {
    await game.drawnIn(backpack, "the backpack's " + b, 'name=' + b);
  }

  for (const [name, button] of [['One_Two_Three', 'one_two_three_button'], ['ABC', 'abc_button']]) {
    await openScreen(game, button, name);
    const opened = await game.shot(name);
    await game.drawnIn(opened, `the ${name} lesson's pad`, 'under=' + name, 'name=Touch_Scroll');
    const d = await game.settle();
    const pointsBefore = dump.points(d, 'under=' + name, 'type=Line2D');
    const [x, y, w, h] = dump.pick(d, 'under=' + name, 'name=Touch_Scroll');
    await game.stroke(x + w * 0.25, y + h * 0.4, 8, 2, 20);
    await game.until(`a stroke on the ${name} pad draws a line`, (n) => dump.points(n, 'under=' + name, 'type=Line2D') >= pointsBefore + 5);
    const drawn = await game.shot(name + '_stroke');
    if (changedShare(opened, drawn) === 0) throw new Error(`the stroke on the ${name} pad changed nothing on the screen`);
    await leaveScreen(game, name);
    seen.push(name + ' stroke');
  }

  // DA Rode: a game played until its hearts run out and the play button shows again.
  await openScreen(game, 'ez_button', 'DA_Rode');
  await game.settle('has=DA_Rode', 'shown=play_button');
  const daRode = await game.shot('DA_Rode');
  await game.drawnIn(daRode, "DA Rode's play button", 'under=DA_Rode', 'name=play_button');
  await game.tap('under=DA_Rode', 'name=play_button');
  await game.settle('has=DA_Rode', 'gone=play_button');
  await game.later(30, 'has=DA_Rode');
  await game.shot('DA_Rode_playing');
  await playDaRodeToEnd(game);
  await game.shot('DA_Rode_over');
  await leaveScreen(game, 'DA_Rode');
  seen.push('DA Rode to its end');

  // The reader: a book, a chapter, and its narration.
  seen.push('reader: ' + (await narrateFirstChapter(game)));

  // The pause screen: resumed, then a change of character.
  await game.tap('name=compass_button');
  await game.settle('has=pause_menu', 'shown=Resume_Button');
  await game.later(20, 'has=pause_menu');
  const paused = await game.shot('pause');
  await game.drawnIn(paused, 'the resume button', 'under=pause_menu', 'name=Resume_Button');
  await game.tap('under=pause_menu', 'name=Resume_Button');
  await game.settle('missing=pause_menu');
  await game.tap('name=compass_button');
  await game.settle('has=pause_menu', 'shown=Resume_Button');
  await game.later(20, 'has=pause_menu');
  await game.tap('under=pause_menu', 'name=water_button');
  await game.settle('scene=' + world, 'has=Water_Agent', 'missing=Fire_Agent', 'missing=pause_menu');
  await game.later(20, 'has=Water_Agent');
  const water = await game.shot('water_world');
  await game.drawnIn(water, 'the backpack of the new world', 'name=backpack_button');
  seen.push('pause and a change of character');
  return seen.join(', ');
}

// From the boot to the backpack's menu open in the world of character WHO (fire, water...).
export async function toBackpack(game, world, who) {
  const agent = who[0].toUpperCase() + who.slice(1) + '_Agent';
  await toMenu(game);
  await game.tap(`name=${who}_button`);
  await game.settle('scene=' + world, 'has=' + agent, 'has=backpack_button');
  await game.later(20, 'has=' + agent);
  await game.tap('name=backpack_button');
  await game.settle('shown=MiniGame_Selection', 'has=ez_button');
  await game.later(20, 'shown=MiniGame_Selection');
}

// From the boot to DA Rode's screen in the fire world.
export async function toDaRode(game, world) {
  await toBackpack(game, world, 'fire');
  await openScreen(game, 'ez_button', 'DA_Rode');
  return game.settle('has=DA_Rode', 'shown=play_button');
}


// Taps DA Rode's first answer again and again until the game's hearts run out and its play
// button shows again.
export async function playDaRodeToEnd(game) {
  const deadline = Date.now() + 120000;
  for (;;) {
    const d = await game.settle();
    const play = dump.find(d, 'play_button');
    if (play && play.visible) break;
    if (Date.now() > deadline) throw new Error('the DA Rode game did not end');
    const answer = dump.pick(d, 'under=answer_1', 'name=texture_button');
    if (answer) await game.tapAt(answer[0] + answer[2] / 2, answer[1] + answer[3] / 2);
    await game.page.waitForTimeout(300);
  }
}

// From the backpack's menu: opens the reader, its first book and chapter, plays it until the
// first verse has been heard, and leaves. Returns a line saying what it heard.
export async function narrateFirstChapter(game) {
  await openScreen(game, 'scroll_button', 'Bible');
  await game.settle('has=Bible', 'has=ot_book_buttons');
  const books = await game.shot('Bible');
  await game.drawnIn(books, "the reader's first book", 'under=ot_book_buttons', 'type=Button');
  await game.tap('under=ot_book_buttons', 'type=Button');
  await game.until('a tap on a book shows its chapters', (d) => dump.select(d, ['under=chapters_page', 'type=Button'], true).length > 0);
  await game.later(20, 'has=Bible');
  await game.shot('Bible_chapters');
  await game.tap('under=chapters_page', 'type=Button');
  await game.until('a tap on a chapter shows its verses', (d) => {
    const play = dump.find(d, 'play_button');
    return play && play.visible && dump.find(d, 'verses_column');
  });
  await game.later(20, 'has=Bible');
  await game.shot('Bible_verses');
  await game.tap('under=Bible', 'name=play_button');
  // Play queues a player per verse, and the verses scroll up as each one has been heard.
  const queue = (d) => (dump.find(d, 'sound_queue_node') || {}).children || [];
  const scrolled = (d) => ((dump.find(d, 'verse_scroll_container') || {}).properties || {}).scroll_vertical || 0;
  const queued = await game.until("play queues the chapter's verses", (d) => queue(d).length > 0);
  const heard = await game.until('the first verse is narrated', (d) => scrolled(d) > 0);
  await game.shot('Bible_narration');
  await leaveScreen(game, 'Bible');
  return `${queue(queued).length} verses queued, the first heard after ${heard.frame - queued.frame} frames`;
}
