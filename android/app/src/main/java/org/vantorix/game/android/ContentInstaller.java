package org.vantorix.game.android;

import android.content.Context;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

/**
 * The game reads its packaged content from files, so the APK's assets are copied to the app's
 * files once per installed version. A copy is made in a fresh folder and renamed into place
 * only when whole, so an interrupted copy is never used.
 */
final class ContentInstaller {
  private ContentInstaller() {}

  static File install(Context context) throws IOException {
    File root = context.getFilesDir();
    File content = new File(root, "content-" + versionCode(context));
    if (content.isDirectory()) return content;
    File staging = new File(root, "content-staging");
    deleteTree(staging);
    copy(context.getAssets(), "content", staging);
    if (!staging.renameTo(content)) throw new IOException("cannot move the content into " + content);
    return content;
  }

  private static long versionCode(Context context) throws IOException {
    try {
      return context.getPackageManager().getPackageInfo(context.getPackageName(), 0).getLongVersionCode();
    } catch (PackageManager.NameNotFoundException e) {
      throw new IOException(e);
    }
  }

  private static void copy(AssetManager assets, String path, File target) throws IOException {
    String[] children = assets.list(path);
    if (children != null && children.length > 0) {
      if (!target.mkdirs() && !target.isDirectory()) throw new IOException("cannot create " + target);
      for (String child : children) copy(assets, path + "/" + child, new File(target, child));
      return;
    }
    try (InputStream in = assets.open(path); OutputStream out = new FileOutputStream(target)) {
      byte[] buffer = new byte[64 * 1024];
      for (int n = in.read(buffer); n > 0; n = in.read(buffer)) out.write(buffer, 0, n);
    }
  }

  private static void deleteTree(File file) {
    File[] children = file.listFiles();
    if (children != null) for (File child : children) deleteTree(child);
    file.delete();
  }
}
