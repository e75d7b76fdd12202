package org.vantorix.game.test;

/** Loads the game's library for a VM that has no bridge classes on its path. */
public final class Library {
  private Library() {}

  public static void load() {
    System.loadLibrary("vantorix");
  }
}
