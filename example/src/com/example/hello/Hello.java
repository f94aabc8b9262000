package com.example.hello;

import java.awt.GraphicsEnvironment;
import javax.swing.JOptionPane;

/**
 * The example application. It shows the arguments it was given and a few system properties,
 * in a dialog when a display is there and on standard output always.
 */
public final class Hello {

    private Hello() {
    }

    public static void main(String[] args) {
        StringBuilder text = new StringBuilder();
        text.append("Hello from a Java application started by its own .exe.\n\n");
        text.append("Arguments (").append(args.length).append("):\n");
        for (int i = 0; i < args.length; i++) {
            text.append("  [").append(i).append("] ").append(args[i]).append('\n');
        }
        text.append('\n');
        appendProperty(text, "example.home");
        appendProperty(text, "java.version");
        appendProperty(text, "java.home");
        appendProperty(text, "java.class.path");
        text.append("maximum heap = ").append(Runtime.getRuntime().maxMemory() / 1024).append(" KB\n");

        System.out.print(text);
        System.out.flush();
        if (!GraphicsEnvironment.isHeadless()) {
            JOptionPane.showMessageDialog(null, text.toString(), "Example",
                    JOptionPane.INFORMATION_MESSAGE);
        }
    }

    /**
     * Called by the launcher, on a thread of its own, when the user presses Ctrl+C or closes the
     * console and the configuration sets velto.trap.console.ctrl=true. A real application would
     * save its work here and then end.
     */
    public static void initiateExit(int code) {
        System.exit(code);
    }

    private static void appendProperty(StringBuilder text, String name) {
        text.append(name).append(" = ").append(System.getProperty(name, "(not set)")).append('\n');
    }
}
