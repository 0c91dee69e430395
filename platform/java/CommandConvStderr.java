import java.io.File;
import java.io.IOException;
import java.util.Arrays;

/**
 * Runs one command and keeps its standard error in ./temp/_stderr.txt, where the
 * program reads the progress of downloads and conversions. A run that must leave that
 * file to a download or conversion running beside it names its own file in the
 * environment variable QUIRVEL_WRAPPER_LOG.
 *
 * Usage: java CommandConvStderr program [argument ...]
 *
 * The arguments reach the program exactly as received. The program is a direct child
 * of this process (the cancel kills it there), its standard input and output are ours,
 * and its standard error goes straight into the file, so every progress line is on
 * disk the moment the program writes it. Exits with the program's exit status.
 */
public final class CommandConvStderr {
    private static final String STDERR_FILE = "./temp/_stderr.txt";
    private static final String STDERR_FILE_VARIABLE = "QUIRVEL_WRAPPER_LOG";
    private static final int CANNOT_START = 127;

    private CommandConvStderr() {
    }

    public static void main(String[] args) {
        if (args.length == 0) {
            System.err.println("CommandConvStderr: no command given");
            System.exit(CANNOT_START);
        }
        ProcessBuilder builder = new ProcessBuilder(Arrays.asList(args))
                .redirectInput(ProcessBuilder.Redirect.INHERIT)
                .redirectOutput(ProcessBuilder.Redirect.INHERIT)
                .redirectError(ProcessBuilder.Redirect.to(new File(stderrFile())));
        Process command;
        try {
            command = builder.start();
        } catch (IOException | RuntimeException e) {
            System.err.println("CommandConvStderr: cannot start " + args[0] + ": " + e.getMessage());
            System.exit(CANNOT_START);
            return;
        }
        System.exit(waitFor(command));
    }

    private static String stderrFile() {
        String named = System.getenv(STDERR_FILE_VARIABLE);
        return named == null || named.isEmpty() ? STDERR_FILE : named;
    }

    private static int waitFor(Process command) {
        while (true) {
            try {
                return command.waitFor();
            } catch (InterruptedException e) {
                // Nothing here interrupts the main thread on purpose; keep waiting.
            }
        }
    }
}
