// Runs in the page (page.evaluate): where the reference picture, every pixel scale x scale,
// stands in the screenshot (the place of its first row, or the given place), and how many of its
// pixels differ there.
async function comparePictures(shotUrl, referenceUrl, scale, place) {
  async function pixelsOf(url) {
    const image = new Image();
    image.src = url;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const data = context.getImageData(0, 0, image.width, image.height).data;
    return { width: image.width, height: image.height, pixels: new Uint32Array(data.buffer) };
  }
  const shot = await pixelsOf(shotUrl);
  const reference = await pixelsOf(referenceUrl);
  const width = reference.width * scale;
  const height = reference.height * scale;
  const expected = (x, y) =>
    reference.pixels[Math.floor(y / scale) * reference.width + Math.floor(x / scale)];
  const actual = (x, y) => shot.pixels[y * shot.width + x];

  let found = place;
  for (let y = 0; !found && y + height <= shot.height; ++y) {
    for (let x = 0; x + width <= shot.width; ++x) {
      let same = true;
      for (let i = 0; same && i < width; ++i)
        same = actual(x + i, y) === expected(i, 0);
      if (same) {
        found = { x, y };
        break;
      }
    }
  }
  if (!found)
    return { found: false, differing: width * height };
  let differing = 0;
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x)
      if (actual(found.x + x, found.y + y) !== expected(x, y))
        ++differing;
  return { found: true, x: found.x, y: found.y, differing };
}

module.exports = { comparePictures };
